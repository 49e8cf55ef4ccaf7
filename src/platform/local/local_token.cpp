#include "platform/local/local_token.h"

#include "base/random.h"

namespace sr {
namespace {

struct Parts {
    std::string_view header;
    std::string_view payload;
    std::string_view signature;
};

std::optional<Parts> Split(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return Parts{token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

std::string Sign(std::string_view signedPart, std::span<const std::uint8_t> key) {
    const Digest digest =
        HmacSha256(key, std::span(reinterpret_cast<const std::uint8_t*>(signedPart.data()), signedPart.size()));
    return Base64UrlEncode(digest);
}

// Compares in time that does not depend on where the texts differ.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string LocalToken::Make(const Json& payload, std::span<const std::uint8_t> key) {
    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    std::string signedPart = Base64UrlEncode(WriteJson(header)) + "." + Base64UrlEncode(WriteJson(payload));
    return signedPart + "." + Sign(signedPart, key);
}

std::optional<Json> LocalToken::Read(std::string_view token) {
    auto parts = Split(token);
    if (!parts) return std::nullopt;
    auto bytes = Base64UrlDecode(parts->payload);
    if (!bytes) return std::nullopt;
    auto parsed = ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!parsed.Ok() || !parsed.root->is_object()) return std::nullopt;
    return *parsed.root;
}

std::optional<Json> LocalToken::Verify(std::string_view token, std::span<const std::uint8_t> key) {
    auto parts = Split(token);
    if (!parts) return std::nullopt;
    const std::string_view signedPart = token.substr(0, parts->header.size() + 1 + parts->payload.size());
    if (!SameText(Sign(signedPart, key), parts->signature)) return std::nullopt;
    return Read(token);
}

}  // namespace sr
