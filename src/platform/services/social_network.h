#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

struct SocialLoginResult {
    bool loggedIn = false;
    bool cancelled = false;
    std::string error;  // empty on success and on cancel
};

struct SocialRequestResult {
    std::string raw;    // the network's answer as it stands
    std::string error;  // empty on success
};

/// The social network: its own login, the player's friends and app requests to them. Answers reach the main
/// thread later, never inside the call that asked.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    /// `initialised` is called once the network is ready; `overlayVisible` whenever its own screens start or stop
    /// covering the game.
    virtual void Init(std::function<void()> initialised, std::function<void(bool visible)> overlayVisible) = 0;
    [[nodiscard]] virtual bool IsInitialised() const = 0;
    /// Records that the app was opened, for the network's own counts.
    virtual void ActivateApp() = 0;

    virtual void Login(std::vector<std::string> permissions, std::function<void(const SocialLoginResult&)> done) = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    /// The current session's access token, empty when logged out. A secret: never log it.
    [[nodiscard]] virtual std::string AccessToken() const = 0;
    /// The network's own id of the logged-in player, empty when logged out.
    [[nodiscard]] virtual std::string UserId() const = 0;
    virtual void Logout() = 0;

    /// The ids of the player's friends who play the game.
    virtual void FriendIds(std::function<void(std::vector<std::string> ids, std::string error)> done) = 0;
    /// Asks the player to send `message` to friends of their choosing.
    virtual void AppRequest(std::string message, std::string title,
                            std::function<void(const SocialRequestResult&)> done) = 0;
    /// Where the network shows a player's picture.
    [[nodiscard]] virtual std::string PictureUrl(std::string_view userId) const = 0;
};

}  // namespace sr
