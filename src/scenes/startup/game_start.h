#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sr {

class Engine;
class LocalNotificationCenter;
class SheetDesk;

namespace startup {

/// The name of the first scene: the persistent managers, the loading screen and the sign-in windows.
inline constexpr const char* kFirstScene = "00_Start";

/// The desktop's stand-ins for the outside services (identity, social network, store, push and the rest), made
/// once for the run and handed to the session. The questions they put to the player wait on their sheet desks,
/// which the first scene shows.
class LocalServices {
public:
    /// `invite` is the id of the player whose invite link opened the game, empty when none did.
    explicit LocalServices(const std::string& invite = {});
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// Every sheet desk of the live stand-ins; empty when none are live.
    static std::vector<SheetDesk*> Desks();
    /// The desktop's local notifications, whose fired ones a scene shows; null when none are live.
    static LocalNotificationCenter* Notifications();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

/// Where the game server listens: its socket address ("tcp://host:port") and its web address ("http://host:port").
struct ServerAddress {
    std::string game;
    std::string web;
};

/// Starts the game as a player sees it: points the client and the configuration download at `server` and loads
/// the first scene, which signs in and brings up the main scene. The app and the driver both start this way.
void StartGame(Engine& engine, const ServerAddress& server);

}  // namespace startup
}  // namespace sr
