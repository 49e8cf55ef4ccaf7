#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace sr::test {

/// The server program in a child process on a data folder, started with any free ports. Its ports come from the
/// line it prints once it serves; `Kill` ends it with SIGKILL, so it gets no chance to tidy up.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Whether it printed its ports in time.
    [[nodiscard]] bool Serving() const { return game > 0 && http > 0; }
    void Kill();

    int game = 0;
    int http = 0;

private:
    pid_t _pid = -1;
    int _out = -1;  // kept open, so that a later line on its output never breaks the pipe
};

}  // namespace sr::test
