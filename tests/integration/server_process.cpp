/*
 * Starts the server program with its output tied to a pipe and waits up to 20 seconds for the
 * first line, which names both ports. If that line does not hold both, the two stay 0 and
 * `Serving` is false. `Kill` ends and reaps the child, and the destructor calls it again without
 * harm.
 */
#include "server_process.h"

#include <cstdio>
#include <stdexcept>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sr::test {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra) {
    std::vector<std::string> args{SAILRACE_SERVER_PROGRAM, "--port",    "0",
                                  "--http-port",           "0",         "--data-dir",
                                  dataDir.string(),        "--content", SAILRACE_CONTENT_DIR};
    args.insert(args.end(), extra.begin(), extra.end());
    // Everything the child needs is made before the fork: between fork and exec it may only call the system.
    std::vector<char*> argv;
    // These pointers reach into the strings of `args`, which must not change from here on.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    _pid = ::fork();
    if (_pid < 0) throw std::runtime_error("fork");
    if (_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);

    std::string line;
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd ready{out[0], POLLIN, 0};
        // Wakes at least every 100 ms to look at the deadline; a child that exits early closes the
        // pipe, and `read` then returns 0.
        if (::poll(&ready, 1, 100) <= 0) continue;
        char chunk[256];
        const auto n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        line.append(chunk, static_cast<std::size_t>(n));
    }
    _out = out[0];
    if (std::sscanf(line.c_str(), "game 127.0.0.1:%d http http://127.0.0.1:%d", &game, &http) != 2) game = http = 0;
}

ServerProcess::~ServerProcess() {
    Kill();
}

void ServerProcess::Kill() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        // Once reaped, the id may belong to another process, so it must not be signalled again.
        _pid = -1;
    }
    if (_out >= 0) ::close(_out);
    _out = -1;
}

}  // namespace sr::test
