#pragma once

#include <functional>
#include <string>

namespace sr {

struct PlayGamesOptions {
    bool requestEmail = false;
    bool requestServerCode = false;
    bool forceRefresh = false;
    bool requestIdToken = false;
    bool debugLog = false;
};

struct PlayGamesResult {
    bool ok = false;
    std::string identityToken;  // a secret: never log it
    std::string serverCode;     // likewise
};

/// Google Play Games sign-in of the local player. Answers reach the main thread later, never inside the call.
class PlayGames {
public:
    virtual ~PlayGames() = default;

    virtual void Configure(const PlayGamesOptions& options) = 0;
    virtual void Authenticate(std::function<void(const PlayGamesResult&)> done) = 0;
};

}  // namespace sr
