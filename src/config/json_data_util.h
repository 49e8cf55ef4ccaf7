#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "base/json.h"

namespace sr {

/// A JSON member that holds another kind than the reader asked for, or JSON null. It stops whatever was being read.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Something that can write itself into a JSON node.
class IJsonStorable {
public:
    virtual ~IJsonStorable() = default;
    virtual void Write(Json& node) const = 0;
};

/// The typed reads with which every configuration record reads its object, and with which small device and server
/// documents are read. A read never invents a value: a member of the wrong kind throws `JsonReadError`; a missing
/// member gives the default or no callback. A null node pointer, or a JSON null node, reads as "nothing there".
///
/// Kinds follow the document as written: an integer without fraction or exponent is an int when it fits 32 bits and
/// a long otherwise; anything with a fraction or exponent is a double, so `Int` and `Long` refuse 2.0.
class JsonDataUtil {
public:
    /// What `Value` gives: nothing, text, int, long, double, bool, or the member's object node.
    using AnyValue = std::variant<std::monostate, std::string, int, std::int64_t, double, bool, const Json*>;

    static int Int(const Json* node, std::string_view key, int fallback);
    static std::int64_t Long(const Json* node, std::string_view key, std::int64_t fallback);
    static float Float(const Json* node, std::string_view key, float fallback);
    static bool Bool(const Json* node, std::string_view key, bool fallback);
    static std::optional<std::string> String(const Json* node, std::string_view key,
                                             std::optional<std::string> fallback);
    static AnyValue Value(const Json* node, std::string_view key, AnyValue fallback);

    static void Int(const Json* node, std::string_view key, const std::function<void(int)>& callback);
    static void Long(const Json* node, std::string_view key, const std::function<void(std::int64_t)>& callback);
    static void Float(const Json* node, std::string_view key, const std::function<void(float)>& callback);
    static void Bool(const Json* node, std::string_view key, const std::function<void(bool)>& callback);
    static void String(const Json* node, std::string_view key, const std::function<void(const std::string&)>& callback);
    static void Object(const Json* node, std::string_view key, const std::function<void(const Json&)>& callback);

    static std::int64_t Id(const Json* node) { return Long(node, "id", 0); }
    static std::optional<std::string> Unique(const Json* node) { return String(node, "id", std::nullopt); }
    static std::optional<std::string> Type(const Json* node) { return String(node, "class", std::nullopt); }
    static int Model(const Json* node) { return Int(node, "model", 0); }

    static glm::vec3 Pos(const Json* node, glm::vec3 fallback);
    static void SetPos(Json& node, glm::vec3 point);

    /// An array member gives its elements; an object member gives one {"id": name, "value": member} node per
    /// member, in document order; anything else gives nothing.
    static void ForEach(const Json* node, std::string_view key, const std::function<void(const Json&)>& callback);

    static void Write(Json& node, const IJsonStorable& storable, std::string_view key);
    static void Write(Json& node, const std::vector<const IJsonStorable*>& storables, std::string_view key);
    static Json DeepClone(const Json& node);

    /// The conversions of one node, for readers that walk nodes themselves.
    static int AsInt(const Json& value, std::string_view what);
    static std::int64_t AsLong(const Json& value, std::string_view what);
    static float AsFloat(const Json& value, std::string_view what);
    static bool AsBool(const Json& value, std::string_view what);
    static std::string AsString(const Json& value, std::string_view what);

    /// The member when present, else null. Throws when the node is neither an object nor nothing.
    static const Json* Member(const Json* node, std::string_view key);

    // Overloads for a node held by reference.
    static int Int(const Json& node, std::string_view key, int fallback) { return Int(&node, key, fallback); }
    static std::int64_t Long(const Json& node, std::string_view key, std::int64_t fallback) {
        return Long(&node, key, fallback);
    }
    static float Float(const Json& node, std::string_view key, float fallback) { return Float(&node, key, fallback); }
    static bool Bool(const Json& node, std::string_view key, bool fallback) { return Bool(&node, key, fallback); }
    static std::optional<std::string> String(const Json& node, std::string_view key,
                                             std::optional<std::string> fallback = std::nullopt) {
        return String(&node, key, std::move(fallback));
    }
};

}  // namespace sr
