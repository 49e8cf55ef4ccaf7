#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sr {

/// A JSON document whose objects keep their members in document order.
using Json = nlohmann::ordered_json;

/// A node shared with the document it belongs to, so it outlives the parse and the caller's copy of the root.
/// A missing member and a member that is JSON null both read as a null node: "present without a node".
using JsonNode = std::shared_ptr<const Json>;

/// Numbers split by what they can hold: any fraction or exponent in the text makes a double, whatever its value.
enum class JsonKind { Null, Bool, Int32, Int64, Double, String, Array, Object };

[[nodiscard]] JsonKind KindOf(const Json& node);

struct JsonParse {
    JsonNode root;      // null on failure
    std::string error;  // what is wrong and where, on failure
    [[nodiscard]] bool Ok() const { return root != nullptr; }
};

/// Parses a whole document. Never throws: bad text (also nesting deeper than 512) gives an error instead.
[[nodiscard]] JsonParse ParseJson(std::string_view text);

/// Shares a built document as a node.
[[nodiscard]] JsonNode Share(Json document);
/// The member `key` of an object node, sharing the document; null when missing, JSON null or not an object.
[[nodiscard]] JsonNode Member(const JsonNode& object, std::string_view key);
/// The element `index` of an array node, sharing the document; null when out of range or JSON null.
[[nodiscard]] JsonNode Element(const JsonNode& array, std::size_t index);
/// True when the object has the member, also when its value is JSON null.
[[nodiscard]] bool HasMember(const Json& object, std::string_view key);

/// Values of the given kind, or none; integers read as doubles too, and Int32 also fits Int64.
[[nodiscard]] std::optional<std::int32_t> AsInt32(const Json* node);
[[nodiscard]] std::optional<std::int64_t> AsInt64(const Json* node);
[[nodiscard]] std::optional<bool> AsBool(const Json* node);
[[nodiscard]] std::optional<std::string> AsString(const Json* node);

/// Compact JSON text: no white space, members in order, and pure ASCII: \" \\ \b \f \n \r \t, and every other
/// character outside 32..126 as \u with four lower-case hexadecimal digits (pairs above U+FFFF).
[[nodiscard]] std::string WriteJson(const Json& node);

/// Base64 with the URL alphabet (- and _) and no padding.
[[nodiscard]] std::string Base64UrlEncode(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string Base64UrlEncode(std::string_view bytes);
/// Accepts text with or without padding; none for any other character or an impossible length.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view text);

/// Form encoding of UTF-8 text: letters, digits and - _ . * stay, a space becomes '+', every other byte %XX.
[[nodiscard]] std::string UrlFormEscape(std::string_view text);

}  // namespace sr
