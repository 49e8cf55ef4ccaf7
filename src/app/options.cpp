/*
 * Turns the command line into a ParsedOptions by way of CLI11. The parser handles each option by
 * itself, and the checks after it cover the server's form and the options that need each other.
 * Options are set only when everything passes; otherwise the caller prints the text and ends with
 * the exit code.
 */
#include "app/options.h"

#include <algorithm>

#include <CLI/CLI.hpp>

namespace sr {

namespace {

constexpr const char* kVersion = "0.1.0";

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    CLI::App app{"Sailrace Dash: spin, build your ship, race seven rivals.", "sailrace"};
    Options options;
    // The parser keeps references to these fields and fills them during parse, so `options` must
    // outlive that call.
    app.add_option("--server", options.server, "game server as tcp://HOST:PORT (default: a local server)");
    app.add_option("--base-url", options.baseUrl, "the server's web address, with --server");
    app.add_option("--data-dir", options.dataDir, "where the game keeps its data");
    app.add_option("--invite", options.invite, "open the game from an invite");
    app.add_flag("--dev", options.dev, "development build: extra checks and tools");
    app.add_option("--scene", options.scene, "with --dev: open this scene instead of the game's start (KitSample)");
    app.set_version_flag("--version", std::string("sailrace ") + kVersion);

    // CLI11 takes a vector in reverse order and without the program's name: sailrace --scene
    // KitSample --dev becomes --dev, KitSample, --scene. An empty list has no name to skip.
    std::vector<std::string> reversed(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    std::reverse(reversed.begin(), reversed.end());
    ParsedOptions result;
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.out = app.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.out = std::string("sailrace ") + kVersion + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        result.exitCode = 1;
        result.error = std::string("sailrace: ") + error.what() + " (see --help)";
        return result;
    }
    // An empty address is valid and means the local server.
    if (!options.server.empty() && !options.server.starts_with("tcp://")) {
        result.exitCode = 1;
        result.error = "sailrace: --server must look like tcp://HOST:PORT, not " + options.server;
        return result;
    }
    if (!options.baseUrl.empty() && options.server.empty()) {
        result.exitCode = 1;
        result.error = "sailrace: --base-url goes with --server";
        return result;
    }
    if (!options.scene.empty() && !options.dev) {
        result.exitCode = 1;
        result.error = "sailrace: --scene goes with --dev";
        return result;
    }
    result.options = options;
    return result;
}

}  // namespace sr
