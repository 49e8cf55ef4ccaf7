#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sr {

/// What the game was started with. With no server address the game runs its local server in the process.
struct Options {
    std::string server;   // tcp://HOST:PORT
    std::string baseUrl;  // of the server's HTTP side
    std::string dataDir;
    std::string invite;
    std::string scene;  // development builds: open this scene instead of the game's start
    bool dev = false;
};

/// The result of reading the command line: options to run with, or an exit code with what to print first
/// (help and version go to standard output, a bad option as one line to standard error).
struct ParsedOptions {
    std::optional<Options> options;
    int exitCode = 0;
    std::string out;
    std::string error;
};

[[nodiscard]] ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

}  // namespace sr
