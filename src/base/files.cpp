/*
 * Reads whole files, replaces files through a temporary sibling and a rename, and works out the
 * two folders the program uses. WriteFileAtomic leaves closing and removing the temporary to the
 * destructor of Temporary, so a failing step there only reports through Fail. The folder settings
 * sit in one static Folders object, and the getters and setters take its mutex; a set path wins
 * over the environment, which wins over a built-in fallback.
 */
#include "base/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sr {
namespace {

constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kSharedFile = 0644;
constexpr mode_t kOwnerOnlyFolder = 0700;
constexpr std::string_view kFolderName = "sailrace-dash";

struct Folders {
    std::mutex mutex;
    std::filesystem::path data;
    std::filesystem::path app;
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

// Takes the errno value as an argument because the string building here could change errno before
// strerror reads it.
FileResult Fail(const std::filesystem::path& path, std::string_view what, int error) {
    return {false, std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

// Closes the descriptor and removes the temporary unless the rename took it.
struct Temporary {
    int fd = -1;
    std::string path;
    bool keep = false;
    ~Temporary() {
        if (fd >= 0) ::close(fd);
        if (!keep && !path.empty()) ::unlink(path.c_str());
    }
};

// A rename is recorded in the folder, so the folder needs its own flush. An empty parent path,
// from a bare file name, means the working directory. Errors go unreported because the new file is
// already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets failbit on `buffer`, not on `in`, so it returns an empty string rather
    // than none.
    if (in.bad()) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return std::move(buffer).str();
}

FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view data, WriteOptions options) {
    const std::filesystem::path folder = path.parent_path();
    Temporary temp;
    temp.path = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the X's inside temp.path, which then holds the real name for the rename or
    // the unlink.
    temp.fd = ::mkostemp(temp.path.data(), O_CLOEXEC);
    if (temp.fd < 0) {
        const int e = errno;
        // Nothing was created, so the destructor must not unlink this name.
        temp.path.clear();
        return Fail(path, "cannot write next to", e);
    }
    if (::fchmod(temp.fd, options.ownerOnly ? kOwnerOnlyFile : kSharedFile) != 0) {
        return Fail(path, "cannot set the permissions of", errno);
    }
    for (std::size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(temp.fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write continues from `done`; a return of 0 gets ENOSPC as its reason and ends
        // the loop.
        if (n <= 0) return Fail(path, "cannot write", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (options.durable && ::fsync(temp.fd) != 0) return Fail(path, "cannot flush", errno);
    const int fd = temp.fd;
    // Given up before close, so the destructor cannot close the same number again after another
    // thread has reused it.
    temp.fd = -1;
    if (::close(fd) != 0) return Fail(path, "cannot close", errno);
    if (::rename(temp.path.c_str(), path.c_str()) != 0) return Fail(path, "cannot replace", errno);
    temp.keep = true;
    if (options.durable) SyncFolder(folder);
    return {};
}

FileResult MakeFolder(const std::filesystem::path& folder, bool ownerOnly) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {false, "cannot make " + folder.string() + ": " + ec.message()};
    if (ownerOnly && ::chmod(folder.c_str(), kOwnerOnlyFolder) != 0) {
        return Fail(folder, "cannot set the permissions of", errno);
    }
    return {};
}

std::filesystem::path DataFolder() {
    auto& f = TheFolders();
    std::lock_guard lock(f.mutex);
    if (!f.data.empty()) return f.data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / kFolderName;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / kFolderName;
}

FileResult EnsureDataFolder() {
    return MakeFolder(DataFolder(), true);
}

void SetDataFolder(std::filesystem::path folder) {
    auto& f = TheFolders();
    std::lock_guard lock(f.mutex);
    f.data = std::move(folder);
}

std::filesystem::path AppDataFolder() {
    auto& f = TheFolders();
    std::lock_guard lock(f.mutex);
    if (!f.app.empty()) return f.app;
    if (const char* assets = std::getenv("SAILRACE_ASSETS"); assets && *assets) return assets;
    // Installed, the assets stand in share/ beside bin/; in a build folder, in assets/ beside bin/.
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/x/bin/prog the prefix is /opt/x: one parent_path drops the program, the other
        // bin.
        const auto prefix = program.parent_path().parent_path();
        for (const auto& candidate : {prefix / "share/sailrace-dash/assets", prefix / "assets"}) {
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
        }
    }
    return "assets";
}

void SetAppDataFolder(std::filesystem::path folder) {
    auto& f = TheFolders();
    std::lock_guard lock(f.mutex);
    f.app = std::move(folder);
}

}  // namespace sr
