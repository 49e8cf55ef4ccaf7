// sailrace-server: the local stand-in game server as a program of its own, on loopback.
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>
#include <signal.h>
#include <unistd.h>

#include "server/local_server.h"
#include "server/rules/profiles.h"

namespace {

// Beside an installed program the content lies in ../share/sailrace-dash/content; in a build tree, in the source.
std::filesystem::path DefaultContentDir() {
    std::error_code error;
    // On Linux this link names the running executable, so the result depends neither on the
    // working directory nor on argv[0].
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two steps up leave the bin folder: /usr/bin/sailrace-server leads to
        // /usr/share/sailrace-dash/content.
        auto installed = self.parent_path().parent_path() / "share" / "sailrace-dash" / "content";
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    // Taken when the link cannot be read as well as when no installed folder exists.
    return SAILRACE_SOURCE_CONTENT;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The local Sailrace Dash server. It listens on loopback only."};
    sr::server::ServerOptions options;
    std::string dataDir;
    // Filled before the options are registered, because capture_default_str records the value
    // present at that moment for the help text.
    std::string contentDir = DefaultContentDir().string();
    std::uint64_t seed = 0;
    app.add_option("--port", options.port, "game socket port (0: any free port)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--http-port", options.httpPort, "HTTP port for /model, /auth and /profile")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir, "data folder (default $XDG_DATA_HOME/sailrace-dash)");
    auto* seedOption = app.add_option("--seed", seed, "seed of the server's random draws");
    app.add_flag("--dev", options.dev, "development server: allows the cheat commands");
    app.add_option("--profile", options.profile, "starting state of new players")
        ->capture_default_str()
        ->check(CLI::IsMember(sr::server::ProfileNames()));
    app.add_option("--content", contentDir, "folder of the configuration document's JSON files")->capture_default_str();
    // Returns from main on --help or a bad argument, before any server is started.
    CLI11_PARSE(app, argc, argv);

    options.dataDir = dataDir;
    options.contentDir = contentDir;
    // Copied only when the option was given, so an explicit --seed 0 stays distinct from no seed
    // at all.
    if (*seedOption) options.seed = seed;

    // The server's threads inherit this mask, so only the wait below ever sees the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<sr::server::LocalServer> server;
    try {
        server = sr::server::LocalServer::Start(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sailrace-server: %s\n", e.what());
        return 1;
    }
    // Asked of the running server, since a requested port 0 does not tell which port was chosen.
    const auto ports = server->Ports();
    std::printf("game 127.0.0.1:%d http http://127.0.0.1:%d\n", ports.game, ports.http);
    // Output to a pipe is buffered in full, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);

    int received = 0;
    // Holds the main thread until SIGINT or SIGTERM arrives; either one leads to the same orderly
    // stop and exit code 0.
    sigwait(&stopSignals, &received);
    server->Stop();
    server.reset();
    return 0;
}
