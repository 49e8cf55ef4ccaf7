#pragma once

#include <functional>
#include <string>

namespace sr {

struct AppleSignInResult {
    enum class Outcome { Credential, NoCredential, Error };
    Outcome outcome = Outcome::Error;
    std::string identityToken;      // a secret: never log it
    std::string authorizationCode;  // likewise
    std::string errorCode;          // the reason's name, on Error
};

/// Apple sign-in: asks the player to sign in with the full name scope, bound to a nonce. Answers reach the main
/// thread later, never inside the call that asked.
class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;

    [[nodiscard]] virtual bool Supported() const = 0;
    /// `nonceDigest` is the SHA-256 hexadecimal digest of the raw nonce that the credential will carry.
    virtual void Login(std::string nonceDigest, std::function<void(const AppleSignInResult&)> done) = 0;
};

}  // namespace sr
