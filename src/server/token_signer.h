#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace sr::server {

/// Signs and checks the server tokens that the sign-in exchange hands out and the socket login presents: a JSON web
/// token signed with HMAC-SHA256 whose payload holds the player's integer `id`. The key is drawn from the system's
/// secure random source at the first start and kept, readable by its owner only, in the data folder.
class TokenSigner {
public:
    /// Reads the key file, or makes it when it does not exist. Throws when it exists but is not a key.
    static TokenSigner FromKeyFile(const std::filesystem::path& file);

    /// A fresh token for the player: two calls never give the same text, so that a new sign-in is always a change.
    [[nodiscard]] std::string Sign(std::int64_t playerId, std::chrono::system_clock::time_point now) const;
    /// The player id of a token signed with this key, or none for any other text.
    [[nodiscard]] std::optional<std::int64_t> Verify(std::string_view token) const;

private:
    explicit TokenSigner(std::string key) : _key(std::move(key)) {}
    std::string _key;
};

}  // namespace sr::server
