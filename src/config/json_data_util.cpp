/*
 * Reads typed values out of JSON nodes and writes storable objects back. The named reads find
 * their member through `Member` and hand it to the matching `As...` conversion, which throws
 * `JsonReadError` through `Fail` when the kind is wrong. A fallback thus covers only a missing
 * member and never hides a bad one. Nothing is kept between calls, but the pointers handed out
 * lead into the caller's document and are good only while that node lives unchanged.
 */
#include "config/json_data_util.h"

#include <limits>

#include <fmt/format.h>

namespace sr {

namespace {

// Does not return, so callers go on as if the check had passed. The text "5" read as the int "id"
// gives: "id" should be an int, is string.
[[noreturn]] void Fail(std::string_view what, std::string_view wanted, const Json& value) {
    throw JsonReadError(
        fmt::format("\"{}\" should be {}, is {}", what, wanted, value.is_null() ? "null" : value.type_name()));
}

// The document's int: an integer that fits 32 bits.
bool FitsInt(const Json& value) {
    // Unsigned comes first because the library also counts unsigned values as integers. Read as
    // signed 64 bits, 18446744073709551615 would become -1 and pass the range test below. Here
    // 2147483647 fits and 2147483648 does not.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

}  // namespace

int JsonDataUtil::AsInt(const Json& value, std::string_view what) {
    if (!FitsInt(value)) Fail(what, "an int", value);
    return int(value.get<std::int64_t>());
}

std::int64_t JsonDataUtil::AsLong(const Json& value, std::string_view what) {
    if (value.is_number_unsigned()) {
        // The largest long, 9223372036854775807, passes; one more would turn negative in the cast
        // and is refused.
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            Fail(what, "a long", value);
        }
        return std::int64_t(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer()) Fail(what, "a long", value);
    return value.get<std::int64_t>();
}

float JsonDataUtil::AsFloat(const Json& value, std::string_view what) {
    if (value.is_number_float()) return float(value.get<double>());
    // A whole number is taken only when it fits an int: 3000000000 throws, while 3000000000.0 was
    // already accepted as a fraction above.
    if (!FitsInt(value)) Fail(what, "a float", value);
    return float(value.get<std::int64_t>());
}

bool JsonDataUtil::AsBool(const Json& value, std::string_view what) {
    // Numbers do not stand in for a bool; 0 and 1 throw.
    if (!value.is_boolean()) Fail(what, "a bool", value);
    return value.get<bool>();
}

std::string JsonDataUtil::AsString(const Json& value, std::string_view what) {
    if (!value.is_string()) Fail(what, "a text", value);
    return value.get<std::string>();
}

const Json* JsonDataUtil::Member(const Json* node, std::string_view key) {
    if (!node || node->is_null()) return nullptr;
    if (!node->is_object()) throw JsonReadError(fmt::format("cannot read \"{}\" of a {}", key, node->type_name()));
    auto it = node->find(key);
    // A member that is present but null gives a pointer to the null node, not a null pointer. That
    // is why the typed reads reject an explicit null instead of using the fallback.
    return it == node->end() ? nullptr : &*it;
}

int JsonDataUtil::Int(const Json* node, std::string_view key, int fallback) {
    const Json* m = Member(node, key);
    return m ? AsInt(*m, key) : fallback;
}

std::int64_t JsonDataUtil::Long(const Json* node, std::string_view key, std::int64_t fallback) {
    const Json* m = Member(node, key);
    return m ? AsLong(*m, key) : fallback;
}

float JsonDataUtil::Float(const Json* node, std::string_view key, float fallback) {
    const Json* m = Member(node, key);
    return m ? AsFloat(*m, key) : fallback;
}

bool JsonDataUtil::Bool(const Json* node, std::string_view key, bool fallback) {
    const Json* m = Member(node, key);
    return m ? AsBool(*m, key) : fallback;
}

std::optional<std::string> JsonDataUtil::String(const Json* node, std::string_view key,
                                                std::optional<std::string> fallback) {
    const Json* m = Member(node, key);
    return m ? std::optional<std::string>(AsString(*m, key)) : std::move(fallback);
}

JsonDataUtil::AnyValue JsonDataUtil::Value(const Json* node, std::string_view key, AnyValue fallback) {
    const Json* m = Member(node, key);
    // Missing gives the fallback, whereas an explicit null throws just below.
    if (!m) return fallback;
    if (m->is_null()) Fail(key, "a value", *m);
    if (m->is_string()) return m->get<std::string>();
    if (m->is_boolean()) return m->get<bool>();
    // The kind decides the alternative: 5.0 gives a double, 5 an int and 3000000000 a long.
    // Fractions must be sorted out before the general number test, which accepts them too.
    if (m->is_number_float()) return m->get<double>();
    if (m->is_number()) {
        if (FitsInt(*m)) return int(m->get<std::int64_t>());
        return AsLong(*m, key);
    }
    // The variant holds a pointer into the document, not a copy, so the document must outlive the
    // value.
    if (m->is_object()) return m;
    return fallback;  // an array
}

void JsonDataUtil::Int(const Json* node, std::string_view key, const std::function<void(int)>& callback) {
    if (const Json* m = Member(node, key)) callback(AsInt(*m, key));
}

void JsonDataUtil::Long(const Json* node, std::string_view key, const std::function<void(std::int64_t)>& callback) {
    if (const Json* m = Member(node, key)) callback(AsLong(*m, key));
}

void JsonDataUtil::Float(const Json* node, std::string_view key, const std::function<void(float)>& callback) {
    if (const Json* m = Member(node, key)) callback(AsFloat(*m, key));
}

void JsonDataUtil::Bool(const Json* node, std::string_view key, const std::function<void(bool)>& callback) {
    if (const Json* m = Member(node, key)) callback(AsBool(*m, key));
}

void JsonDataUtil::String(const Json* node, std::string_view key,
                          const std::function<void(const std::string&)>& callback) {
    if (const Json* m = Member(node, key)) callback(AsString(*m, key));
}

void JsonDataUtil::Object(const Json* node, std::string_view key, const std::function<void(const Json&)>& callback) {
    // The node is passed on unchecked: despite the name, an array, a number or null reaches the
    // callback as well.
    if (const Json* m = Member(node, key)) callback(*m);
}

glm::vec3 JsonDataUtil::Pos(const Json* node, glm::vec3 fallback) {
    const Json* m = Member(node, "pos");
    if (!m) return fallback;
    // Elements after the third are ignored: [1, 2.5, 3, 9] reads as (1, 2.5, 3). Fewer than three
    // throw instead of using the fallback.
    if (!m->is_array() || m->size() < 3) Fail("pos", "three numbers", *m);
    auto axis = [&](std::size_t i) {
        const Json& v = (*m)[i];
        if (!v.is_number()) Fail("pos", "three numbers", v);
        return float(v.get<double>());
    };
    return {axis(0), axis(1), axis(2)};
}

void JsonDataUtil::SetPos(Json& node, glm::vec3 point) {
    // A float widens to double exactly, so `Pos` reads back the same point. The node must be an
    // object or null; a null one becomes an object.
    node["pos"] = Json::array({double(point.x), double(point.y), double(point.z)});
}

void JsonDataUtil::ForEach(const Json* node, std::string_view key, const std::function<void(const Json&)>& callback) {
    // Unlike `Member`, a node of the wrong kind is passed over here without a throw.
    if (!node || node->is_null() || !node->is_object()) return;
    auto it = node->find(key);
    if (it == node->end() || it->is_null()) return;
    if (it->is_array()) {
        for (const Json& element : *it) callback(element);
    } else if (it->is_object()) {
        for (auto member = it->begin(); member != it->end(); ++member) {
            // {"a": 1} gives {"id": "a", "value": 1}. The pair is a temporary holding copies, so a
            // callback must not keep its address; array elements are the document's own nodes.
            Json pair = Json::object();
            pair["id"] = member.key();
            pair["value"] = member.value();
            callback(pair);
        }
    }
}

void JsonDataUtil::Write(Json& node, const IJsonStorable& storable, std::string_view key) {
    // The child is finished before the node is touched, so a storable that throws leaves the node
    // as it was. An existing member of that name is replaced.
    Json child = Json::object();
    storable.Write(child);
    node[std::string(key)] = std::move(child);
}

void JsonDataUtil::Write(Json& node, const std::vector<const IJsonStorable*>& storables, std::string_view key) {
    // Keeps the order of the list, and an empty list writes an empty array. The pointers must not
    // be null.
    Json list = Json::array();
    for (const IJsonStorable* storable : storables) {
        Json child = Json::object();
        storable->Write(child);
        list.push_back(std::move(child));
    }
    node[std::string(key)] = std::move(list);
}

Json JsonDataUtil::DeepClone(const Json& node) {
    // Goes through text, so the result is what a reader of the written document would get: NaN and
    // infinity become null, and text that is no valid UTF-8 throws.
    return Json::parse(node.dump());
}

}  // namespace sr
