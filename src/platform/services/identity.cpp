/*
 * Builds credentials for three sign-in providers, each maker filling only the fields its provider
 * supplies and leaving the rest empty.
 */
#include "platform/services/identity.h"

namespace sr {

IdentityCredential IdentityCredential::Social(std::string accessToken) {
    IdentityCredential credential;
    credential.provider = "social";
    credential.token = std::move(accessToken);
    return credential;
}

// Fills all three proof fields; displayName and photoUrl stay empty here.
IdentityCredential IdentityCredential::Apple(std::string identityToken, std::string authorizationCode,
                                             std::string rawNonce) {
    IdentityCredential credential;
    credential.provider = "apple";
    credential.token = std::move(identityToken);
    credential.code = std::move(authorizationCode);
    credential.rawNonce = std::move(rawNonce);
    return credential;
}

IdentityCredential IdentityCredential::Google(std::string identityToken, std::string serverCode) {
    IdentityCredential credential;
    credential.provider = "google";
    credential.token = std::move(identityToken);
    // Shares the field that holds Apple's authorization code, so check provider before
    // interpreting code.
    credential.code = std::move(serverCode);
    return credential;
}

}  // namespace sr
