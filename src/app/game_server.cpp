/*
 * Starts a server inside the game's process on the data and content folders, and builds loopback
 * addresses from the ports it reports.
 */
#include "app/game_server.h"

#include <stdexcept>

#include "app/options.h"
#include "base/files.h"
#include "base/log.h"
#include "server/server_folder.h"

namespace sr {

GameServer::GameServer(const Options& options) {
    server::ServerOptions settings;
    settings.dataDir = DataFolder();
    settings.contentDir = ContentFolder();
    settings.dev = options.dev;
    try {
        // Only FolderBusy gets the reworded message below; other exceptions pass to the caller
        // unchanged.
        _server = server::LocalServer::Start(settings);
    } catch (const server::FolderBusy&) {
        throw std::runtime_error("another game is already running on the data folder " + DataFolder().string() +
                                 "; close it, or start this one with another --data-dir");
    }
    Log::Info("local server: {} and {}", GameUrl(), BaseUrl());
}

GameServer::~GameServer() = default;

std::string GameServer::GameUrl() const {
    return "tcp://127.0.0.1:" + std::to_string(_server->Ports().game);
}

std::string GameServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_server->Ports().http);
}

std::filesystem::path GameServer::ContentFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two parent steps drop the program's name and then its folder: /opt/game/bin/sailrace
        // gives /opt/game/share/sailrace-dash/content.
        auto installed = program.parent_path().parent_path() / "share" / "sailrace-dash" / "content";
        // With the error code a failed check throws nothing and falls through to the path set at
        // build time.
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return SAILRACE_SOURCE_CONTENT;
}

}  // namespace sr
