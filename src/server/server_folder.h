#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace sr::server {

/// Raised when another server already holds the data folder.
class FolderBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The server's part of the data folder: owner-only, held by one server at a time through a lock file that the
/// system frees when the process ends, however it ends. It also remembers the ports last taken, so that a server
/// that had to move off the usual ports comes back on the same ones.
class ServerFolder {
public:
    /// Creates the folder (mode 0700) when needed and takes the lock; throws `FolderBusy` with one line when
    /// another server holds it.
    explicit ServerFolder(std::filesystem::path folder);
    ~ServerFolder();
    ServerFolder(const ServerFolder&) = delete;
    ServerFolder& operator=(const ServerFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    [[nodiscard]] std::filesystem::path File(const std::string& name) const { return _path / name; }

    struct Ports {
        int game = 0;
        int http = 0;
    };
    /// The ports taken the last time these ports were asked for.
    [[nodiscard]] std::optional<Ports> RememberedPorts(Ports asked) const;
    void RememberPorts(Ports asked, Ports taken) const;

private:
    std::filesystem::path _path;
    int _lockFd = -1;
};

}  // namespace sr::server
