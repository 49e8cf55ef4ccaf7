/*
 * Turns JSON text into shared read-only nodes, reads typed values from them, writes them back as
 * text, and encodes bytes for URLs and forms. ParseJson measures the nesting first and only then
 * lets the library build the tree. Member and Element step down from the root, and a node they
 * return keeps the whole document alive. The As functions accept a null pointer, so the result of
 * a failed lookup can be passed straight on. A wrong kind or a missing value comes back as null or
 * nullopt, and a failed parse as an error text.
 */
#include "base/json.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/text.h"

namespace sr {
namespace {

constexpr int kMaxDepth = 512;
constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The parser itself does not recurse, but deep documents would overflow every recursive reader after it.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    // Counts open brackets in one pass and leaves syntax to the parser. 512 open levels pass; the
    // bracket that opens level 513 gives the returned offset.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string and
                // later brackets are not counted by mistake.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

void WriteString(std::string& out, std::string_view text) {
    out.push_back('"');
    const std::u32string codes = DecodeUtf8(text);
    for (char32_t c : codes) {
        switch (c) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\b': out += "\\b"; continue;
            case '\f': out += "\\f"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        // DEL (127) falls outside this range and is escaped, and so are control characters without
        // a short form above.
        if (c >= 32 && c <= 126) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x10000) {
            out += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(c));
        } else {
            const char32_t v = c - 0x10000;
            out += fmt::format("\\u{:04x}\\u{:04x}", static_cast<std::uint32_t>(0xD800 + (v >> 10)),
                               static_cast<std::uint32_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    out.push_back('"');
}

// Recurses one call per nesting level; the limit in ParseJson bounds that for parsed text.
void Write(std::string& out, const Json& node) {
    switch (node.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: out += "null"; break;
        case Json::value_t::boolean: out += node.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer: out += std::to_string(node.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: out += std::to_string(node.get<std::uint64_t>()); break;
        // NaN and infinity have no JSON form, and dump() writes them as null.
        case Json::value_t::number_float: out += node.dump(); break;  // shortest form that reads back the same
        case Json::value_t::string: WriteString(out, node.get_ref<const std::string&>()); break;
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& element : node) {
                if (!first) out.push_back(',');
                first = false;
                Write(out, element);
            }
            out.push_back(']');
            break;
        }
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : node.items()) {
                if (!first) out.push_back(',');
                first = false;
                WriteString(out, key);
                out.push_back(':');
                Write(out, value);
            }
            out.push_back('}');
            break;
        }
        case Json::value_t::binary: out += "null"; break;
    }
}

}  // namespace

// The library stores a non-negative integer from text as unsigned and a negative one as signed, so
// both cases must sort by range to give the same kinds.
JsonKind KindOf(const Json& node) {
    switch (node.type()) {
        case Json::value_t::boolean: return JsonKind::Bool;
        case Json::value_t::number_integer: {
            const auto v = node.get<std::int64_t>();
            return v >= INT32_MIN && v <= INT32_MAX ? JsonKind::Int32 : JsonKind::Int64;
        }
        case Json::value_t::number_unsigned: {
            const auto v = node.get<std::uint64_t>();
            if (v <= INT32_MAX) return JsonKind::Int32;
            // 3000000000 is an Int64, but 9223372036854775808 is one past the signed maximum and
            // counts as Double.
            return v <= static_cast<std::uint64_t>(INT64_MAX) ? JsonKind::Int64 : JsonKind::Double;
        }
        case Json::value_t::number_float: return JsonKind::Double;
        case Json::value_t::string: return JsonKind::String;
        case Json::value_t::array: return JsonKind::Array;
        case Json::value_t::object: return JsonKind::Object;
        default: return JsonKind::Null;
    }
}

JsonParse ParseJson(std::string_view text) {
    JsonParse result;
    // Must come before the parse, so that a tree too deep for the recursive readers is never
    // built.
    if (const auto at = TooDeepAt(text)) {
        result.error = fmt::format("JSON nested deeper than {} levels at byte {}", kMaxDepth, *at);
        return result;
    }
    try {
        // The root is assigned only once the parse has succeeded; after an exception it stays
        // null, which is what Ok() tests.
        result.root = std::make_shared<const Json>(Json::parse(text));
    } catch (const Json::exception& e) {
        result.error = e.what();
    }
    return result;
}

JsonNode Share(Json document) {
    return std::make_shared<const Json>(std::move(document));
}

JsonNode Member(const JsonNode& object, std::string_view key) {
    if (!object || !object->is_object()) return nullptr;
    const auto it = object->find(std::string(key));
    if (it == object->end() || it->is_null()) return nullptr;
    // The aliasing constructor points at the member but shares ownership of the document, so no
    // node is copied and the member stays valid after the caller drops the root.
    return JsonNode(object, &*it);
}

JsonNode Element(const JsonNode& array, std::size_t index) {
    // The index is tested here because operator[] on a const array does no range check of its own.
    if (!array || !array->is_array() || index >= array->size()) return nullptr;
    const Json& element = (*array)[index];
    if (element.is_null()) return nullptr;
    return JsonNode(array, &element);
}

bool HasMember(const Json& object, std::string_view key) {
    return object.is_object() && object.find(std::string(key)) != object.end();
}

std::optional<std::int64_t> AsInt64(const Json* node) {
    if (!node) return std::nullopt;
    const JsonKind kind = KindOf(*node);
    if (kind != JsonKind::Int32 && kind != JsonKind::Int64) return std::nullopt;
    // KindOf has already turned away unsigned values above INT64_MAX, so this cast cannot change
    // the number.
    return node->is_number_unsigned() ? static_cast<std::int64_t>(node->get<std::uint64_t>())
                                      : node->get<std::int64_t>();
}

std::optional<std::int32_t> AsInt32(const Json* node) {
    if (!node || KindOf(*node) != JsonKind::Int32) return std::nullopt;
    // An Int32 kind also passes the test in AsInt64, so the optional is never empty here.
    return static_cast<std::int32_t>(*AsInt64(node));
}

std::optional<bool> AsBool(const Json* node) {
    if (!node || !node->is_boolean()) return std::nullopt;
    return node->get<bool>();
}

std::optional<std::string> AsString(const Json* node) {
    if (!node || !node->is_string()) return std::nullopt;
    return node->get<std::string>();
}

std::string WriteJson(const Json& node) {
    std::string out;
    Write(out, node);
    return out;
}

std::string Base64UrlEncode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // This is 4n/3 rounded up, the exact unpadded length: 1 byte gives 2 characters, 2 give 3, and
    // 3 give 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out.push_back(kBase64Url[(n >> shift) & 63]);
    }
    // One or two bytes left over are filled up with zero bits, and only the characters that carry
    // data are written. The single byte 0xFF gives indexes 63 and 48, so "_w".
    if (i + 1 == bytes.size()) {
        const std::uint32_t n = bytes[i] << 16;
        for (int shift : {18, 12}) out.push_back(kBase64Url[(n >> shift) & 63]);
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        for (int shift : {18, 12, 6}) out.push_back(kBase64Url[(n >> shift) & 63]);
    }
    return out;
}

std::string Base64UrlEncode(std::string_view bytes) {
    return Base64UrlEncode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A lone last character holds six bits, too few for a byte, so no encoder output has this
    // length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const auto value = kBase64Url.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        // A byte is taken as soon as eight bits are waiting. For "_w", 63 and 48 make 4080 with 12
        // bits; shifting right by 4 gives 255. The four bits left at the end are dropped without a
        // check, and older bits simply shift out of the top.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return out;
}

std::string UrlFormEscape(std::string_view text) {
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so bytes of 128 and above format as two hex digits: 0xC3 becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace sr
