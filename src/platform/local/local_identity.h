#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/lifetime.h"
#include "platform/local/state_file.h"
#include "platform/services/identity.h"

namespace sr {

/// The identity service of the desktop: users live in "services/identity.json" of the data folder, so the
/// current user survives restarts, and nothing leaves the machine.
///
/// Identity token: a local token (local_token.h) signed with the 32-byte key in "services/identity.key" (owner
/// only, made at first use, base64url text), whose payload is
///
///     {"user_id": ID, "sub": ID, "anonymous": BOOL, "iat": UNIX_SECONDS, "exp": UNIX_SECONDS, "jti": HEX}
///
/// where ID is the local user id ("local-" and 24 hexadecimal digits). A server with that key checks it with
/// `VerifyToken`; a token lives `kTokenLifetime` seconds.
///
/// A credential names its account by the "sub" of its token when the token has the web-token shape (the other
/// stand-ins' tokens do), else by the digest of the token. An Apple credential whose token carries a "nonce"
/// must come with the raw nonce of that digest.
class LocalIdentity final : public Identity {
public:
    static constexpr std::int64_t kTokenLifetime = 3600;

    LocalIdentity();

    [[nodiscard]] std::optional<IdentityUser> CurrentUser() const override;
    void SignInAnonymously(Done done) override;
    void LinkWithCredential(const IdentityCredential& credential, Done done) override;
    void SignInWithCredential(const IdentityCredential& credential, Done done) override;
    void Unlink(const std::string& provider, Done done) override;
    void FetchToken(bool forceRefresh, std::function<void(const IdentityTokenResult&)> done) override;

    /// The user id of a token signed with `key` and not expired at `nowUnixSeconds`; none otherwise.
    [[nodiscard]] static std::optional<std::string> VerifyToken(std::string_view token,
                                                                std::span<const std::uint8_t> key,
                                                                std::int64_t nowUnixSeconds);
    /// The key in the data folder, made when missing.
    [[nodiscard]] static std::vector<std::uint8_t> Key();

private:
    [[nodiscard]] Json* FindUser(Json& state, std::string_view id) const;
    /// Saves `next` as the state and answers with its current user, or answers the save failure.
    void Commit(Json next, Done done);
    void Answer(Done done, IdentityResult result);

    StateFile _file{"identity.json"};
    Json _state;
    std::string _token;
    std::string _tokenUser;
    std::int64_t _tokenExpiry = 0;
    Scope _scope;
};

}  // namespace sr
