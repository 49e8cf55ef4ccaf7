#pragma once

#include <filesystem>
#include <memory>

#include "server/local_server.h"

namespace sr {

struct Options;

/// The game's own server, for a game started without a server address: it serves on its own threads from the
/// game's data folder, on the usual ports or on the free ones it took before, and ends with the game.
class GameServer {
public:
    /// Starts it; throws with one clear line when it cannot, among others when another game holds the data folder.
    explicit GameServer(const Options& options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// The client's addresses of this server.
    [[nodiscard]] std::string GameUrl() const;
    [[nodiscard]] std::string BaseUrl() const;

    /// Where the content is: installed, in share/sailrace-dash/content beside bin/; in a build folder, in the source.
    static std::filesystem::path ContentFolder();

private:
    std::unique_ptr<server::LocalServer> _server;
};

}  // namespace sr
