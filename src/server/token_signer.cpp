/*
 * Makes and checks the tokens with one symmetric key, which is kept as hex text in a file.
 * FromKeyFile is the only way to get a signer: it loads the key or makes a new one, and Sign and
 * Verify then use that same text as the secret. Verify reports a bad token as an empty optional,
 * while a bad key file throws.
 */
#include "server/token_signer.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <jwt/jwt.hpp>
#include <sys/stat.h>

#include "base/files.h"
#include "base/random.h"

namespace sr::server {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kNonceBytes = 12;
constexpr const char* kAlgorithm = "HS256";

std::string RandomHex(std::size_t bytes) {
    return ToHex(SecureRandomBytes(bytes));
}

// Exactly 64 lowercase hex digits, two for each of the 32 bytes; uppercase digits are refused.
bool IsKey(const std::string& text) {
    if (text.size() != kKeyBytes * 2) return false;
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string MakeKeyFile(const std::filesystem::path& file) {
    std::string key = RandomHex(kKeyBytes);
    // Written whole or not at all, so that a start killed halfway never leaves a key file that holds no key.
    if (const auto written = WriteFileAtomic(file, key, {.ownerOnly = true}); !written) {
        throw std::runtime_error(written.error);
    }
    return key;
}

}  // namespace

TokenSigner TokenSigner::FromKeyFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return TokenSigner(MakeKeyFile(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Line ends at the end are cut off below, so a key file saved with a final newline, 65
    // characters long, still passes.
    std::string key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    // Throws and does not draw a new key, since that would void every token signed with the old
    // one.
    if (!IsKey(key)) throw std::runtime_error(fmt::format("{} does not hold a signing key", file.string()));
    ::chmod(file.c_str(), 0600);
    return TokenSigner(std::move(key));
}

std::string TokenSigner::Sign(std::int64_t playerId, std::chrono::system_clock::time_point now) const {
    using namespace jwt::params;
    jwt::jwt_object token{algorithm(kAlgorithm), secret(_key)};
    token.add_claim("id", playerId);
    token.add_claim("iat", std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    // "iat" counts whole seconds, so without this random part two sign-ins of a player within one
    // second would give the same text.
    token.add_claim("jti", RandomHex(kNonceBytes));
    return token.signature();
}

std::optional<std::int64_t> TokenSigner::Verify(std::string_view token) const {
    using namespace jwt::params;
    try {
        std::error_code error;
        auto decoded = jwt::decode(jwt::string_view(token.data(), token.size()), algorithms({kAlgorithm}), error,
                                   secret(_key), verify(true));
        if (error) return std::nullopt;
        if (decoded.header().algo() != jwt::algorithm::HS256) return std::nullopt;
        const auto& payload = decoded.payload().create_json_obj();
        const auto id = payload.find("id");
        // The id must be a JSON integer: the string "7" or the number 7.5 is refused.
        if (id == payload.end() || !id->is_number_integer()) return std::nullopt;
        return id->get<std::int64_t>();
    } catch (const std::exception&) {
        // The decoder throws on some malformed texts despite the error code; any of them is a refused token.
        return std::nullopt;
    }
}

}  // namespace sr::server
