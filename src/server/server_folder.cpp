/*
 * Claims a data folder for the lifetime of one object and keeps the last used ports in a JSON file
 * there. The constructor creates the folder, restricts its mode and takes the lock, in that order.
 * A ports file that cannot be read or written costs only a warning, and the caller goes on without
 * remembered ports.
 */
#include "server/server_folder.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files.h"
#include "base/log.h"

namespace sr::server {
namespace {

constexpr const char* kLockFile = "server.lock";
constexpr const char* kPortsFile = "ports.json";

}  // namespace

ServerFolder::ServerFolder(std::filesystem::path folder) : _path(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(_path, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot create data folder {}: {}", _path.string(), error.message()));
    ::chmod(_path.c_str(), 0700);

    const auto lockPath = File(kLockFile);
    // The lock belongs to the open file, so close-on-exec keeps a launched program from inheriting
    // the descriptor and holding the lock on.
    _lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_lockFd < 0) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", lockPath.string(), std::strerror(errno)));
    }
    // The non-blocking flag makes a held lock fail at once instead of waiting. The descriptor is
    // closed here because a throwing constructor never reaches the destructor.
    if (::flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(_lockFd);
        _lockFd = -1;
        throw FolderBusy(fmt::format("the folder {} is already in use by another server", _path.string()));
    }
}

ServerFolder::~ServerFolder() {
    if (_lockFd >= 0) ::close(_lockFd);
}

std::optional<ServerFolder::Ports> ServerFolder::RememberedPorts(Ports asked) const {
    std::ifstream in(File(kPortsFile));
    if (!in) return std::nullopt;
    try {
        const auto json = nlohmann::json::parse(in);
        // A record made for another requested pair does not count, even if only one port differs.
        // A missing key throws and ends in the handler below.
        if (json.at("askedGame").get<int>() != asked.game || json.at("askedHttp").get<int>() != asked.http) {
            return std::nullopt;
        }
        Ports ports{json.at("game").get<int>(), json.at("http").get<int>()};
        if (ports.game <= 0 || ports.game > 65535 || ports.http <= 0 || ports.http > 65535) return std::nullopt;
        return ports;
    } catch (const nlohmann::json::exception&) {
        Log::Warn("server: ignoring unreadable {}", File(kPortsFile).string());
        return std::nullopt;
    }
}

void ServerFolder::RememberPorts(Ports asked, Ports ports) const {
    const nlohmann::json json{
        {"askedGame", asked.game}, {"askedHttp", asked.http}, {"game", ports.game}, {"http", ports.http}};
    if (const auto written = WriteFileAtomic(File(kPortsFile), json.dump(), {.ownerOnly = true}); !written) {
        Log::Warn("server: {}", written.error);
    }
}

}  // namespace sr::server
