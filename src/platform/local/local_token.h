#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"

namespace sr {

/// The tokens that the stand-ins hand out, in the JSON web token shape with the HS256 signature:
///
///     BASE64URL({"alg":"HS256","typ":"JWT"}) "." BASE64URL(payload) "." BASE64URL(HMAC-SHA256(key, first two parts))
///
/// with unpadded base64url parts and compact JSON. Whoever holds the key can check a token; anyone can read its
/// payload, so it carries ids, never secrets.
class LocalToken {
public:
    [[nodiscard]] static std::string Make(const Json& payload, std::span<const std::uint8_t> key);
    /// The payload of a well-formed token, unchecked; none for any other text.
    [[nodiscard]] static std::optional<Json> Read(std::string_view token);
    /// The payload when the signature is right for `key`; none otherwise.
    [[nodiscard]] static std::optional<Json> Verify(std::string_view token, std::span<const std::uint8_t> key);
};

}  // namespace sr
