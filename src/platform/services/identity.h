#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sr {

/// One account of the identity service. `providers` names the linked sign-ins ("social", "apple", "google").
struct IdentityUser {
    std::string userId;
    bool anonymous = true;
    std::string displayName;
    std::string photoUrl;  // empty when the user has none
    std::vector<std::string> providers;

    friend bool operator==(const IdentityUser&, const IdentityUser&) = default;
};

/// Proof of a sign-in elsewhere, to sign in with or to link to the current user. Built by the named makers.
struct IdentityCredential {
    std::string provider;
    std::string token;
    std::string code;
    std::string rawNonce;
    /// What the provider tells about the player, when it tells anything.
    std::string displayName;
    std::string photoUrl;

    [[nodiscard]] static IdentityCredential Social(std::string accessToken);
    [[nodiscard]] static IdentityCredential Apple(std::string identityToken, std::string authorizationCode,
                                                  std::string rawNonce);
    [[nodiscard]] static IdentityCredential Google(std::string identityToken, std::string serverCode);
};

/// The user after a sign-in, link or unlink; without one, `error` says why.
struct IdentityResult {
    std::optional<IdentityUser> user;
    std::string error;
    [[nodiscard]] bool Ok() const { return user.has_value(); }
};

struct IdentityTokenResult {
    std::string token;  // a secret: never log it
    std::string error;
    [[nodiscard]] bool Ok() const { return !token.empty(); }
};

/// The identity service: who the player is, across runs, and the identity token that the game server's sign-in
/// exchange accepts. Every answer reaches the main thread later, never inside the call that asked.
class Identity {
public:
    using Done = std::function<void(const IdentityResult&)>;

    virtual ~Identity() = default;

    /// The signed-in user, kept from the last run; none before the first sign-in.
    [[nodiscard]] virtual std::optional<IdentityUser> CurrentUser() const = 0;

    /// Signs in a new guest, or answers the current user when that is a guest already.
    virtual void SignInAnonymously(Done done) = 0;
    /// Adds the credential's provider to the current user. Fails when there is no current user, when the user
    /// already has that provider, or when the credential belongs to another user.
    virtual void LinkWithCredential(const IdentityCredential& credential, Done done) = 0;
    /// Makes the credential's user current, creating that user at the first sign-in.
    virtual void SignInWithCredential(const IdentityCredential& credential, Done done) = 0;
    /// Removes the provider from the current user.
    virtual void Unlink(const std::string& provider, Done done) = 0;
    /// An identity token of the current user; `forceRefresh` asks for a new one rather than a kept one.
    virtual void FetchToken(bool forceRefresh, std::function<void(const IdentityTokenResult&)> done) = 0;
};

}  // namespace sr
