/*
 * Plays one journey script against an off-screen game and reports the outcome as the exit status:
 * 0 when the driver's run succeeds, 1 for a bad size, a failed run or an exception, and CLI11's
 * own code when the arguments don't parse. The data folder and the log file are set before the
 * game target is built. A restart inside the journey replaces this process by exec, so whatever
 * must outlive it travels as command-line arguments or lies in the data folder, and --from-line
 * tells the new process which commands are already done.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>
#include <dlfcn.h>
#include <unistd.h>

#include "base/files.h"
#include "base/log.h"
#include "config/build/build_config_loader.h"
#include "driver.h"
#include "game_target.h"
#include "script.h"

namespace {

// The peek refuses anything after the height: "540x960" passes, "540x960px" does not. Width must
// be 90 to 8192 and height 160 to 8192. Both outputs may already be overwritten when this returns
// false.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    std::istringstream in(text);
    return static_cast<bool>(in >> width >> x >> height) && x == 'x' && in.peek() == EOF && width >= 90 &&
           height >= 160 && width <= 8192 && height <= 8192;
}

// Standard input can be read only once, so the caller keeps the returned text for a restart to
// write out.
std::string ReadScript(const std::string& path) {
    if (path == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// As in the tests: the software GL driver stays loaded, so that a leak check at exit can name what it keeps.
void PinGraphicsDriver() {
    for (const char* driver :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        // A path that doesn't exist only yields a null handle, which is ignored. RTLD_NODELETE
        // keeps the library mapped even after its last dlclose.
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    }
}

// A data folder of this run's own, so that journeys never share or keep state.
std::string MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sailrace-drive-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the same string then names the new folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder in the temporary folder");
    return pattern;
}

// Returns neither way: execv replaces the process without running destructors, or the throw
// reports why it failed. The caller must therefore release whatever the new process needs
// beforehand.
[[noreturn]] void Restart(const char* self, std::vector<std::string> arguments, const std::string& scene) {
    if (!scene.empty()) arguments.insert(arguments.end(), {"--scene", scene});
    std::vector<char*> argv{const_cast<char*>(self)};
    // These pointers lead into the strings of the vector, so nothing may be added to it after this
    // point; the scene is inserted above for that reason.
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Exec discards unflushed stdio buffers, and output written so far would be lost with them.
    std::fflush(nullptr);
    // /proc/self/exe starts the same binary whatever argv[0] or the working directory says.
    execv("/proc/self/exe", argv.data());
    throw std::runtime_error(std::string("cannot start again: ") + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
    PinGraphicsDriver();
    CLI::App app{"Runs the game off screen and plays a journey against it, one command a line."};
    std::string script = "-";
    std::string size = "540x960";
    std::string language = "en";
    std::string scene;
    std::string shots = ".";
    std::uint32_t seed = 1;
    std::string dataDir;
    int fromLine = 0;
    std::string profile = "new";
    bool dev = false;
    bool serverDown = false;
    std::string invite;
    std::string audio;
    app.add_option("script", script, "the journey to run; - reads it from standard input");
    app.add_option("--seed", seed, "seed of every random source");
    app.add_option("--size", size, "window size in pixels, WxH");
    app.add_option("--language", language, "en or ru")->check(CLI::IsMember({"en", "ru"}));
    app.add_option("--scene", scene, "open this registered scene instead of the game's start");
    app.add_option("--shots", shots, "folder for screenshots");
    app.add_option("--data-dir", dataDir, "the game's data folder (default: a new one for this run)");
    app.add_option("--profile", profile,
                   "the server's starting state of a new player: new, deckhand, sailor or veteran")
        ->check(CLI::IsMember({"new", "deckhand", "sailor", "veteran"}));
    app.add_flag("--dev", dev,
                 "a development build with its developer tools, against a server that takes the cheat commands");
    app.add_flag("--server-down", serverDown, "start the game while its server is down (`server up` starts it)");
    app.add_option("--invite", invite, "open the game from the invite of this player id");
    app.add_option("--audio", audio, "record the sound the game plays into this float WAV file");
    app.add_option("--from-line", fromLine, "go on after this line of the script (used by restart)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // For --help this prints the usage and gives 0; for a real error it prints the message and
        // gives a nonzero code.
        return app.exit(e);
    }

    sr::drive::GameTarget::Options target;
    if (!ParseSize(size, target.width, target.height)) {
        std::fprintf(stderr, "sailrace-drive: --size must be WxH, e.g. 540x960, not \"%s\"\n", size.c_str());
        return 1;
    }
    target.scene = scene;
    // A restarted game keeps the language the player chose in it, as a game started again would.
    target.language = fromLine == 0 ? language : std::string();
    target.seed = seed;
    target.profile = profile;
    target.dev = dev;
    // Only the first process starts with the server down; one that goes on after a restart does
    // not.
    target.serverDown = serverDown && fromLine == 0;
    target.invite = invite;
    target.audioFile = audio;
    try {
        const std::string source = ReadScript(script);
        auto lines = sr::drive::ParseScript(source);
        std::erase_if(lines, [fromLine](const sr::drive::ScriptLine& line) { return line.number <= fromLine; });
        // The chosen folder is stored back into dataDir, which the restart below passes on, so the
        // new process doesn't make another one.
        if (dataDir.empty()) dataDir = MakeDataFolder();
        sr::SetDataFolder(dataDir);
        sr::Log::SetQuiet(true);
        // The game's own log stays beside its data, for a journey that fails.
        sr::Log::SetFile(dataDir + "/game.log");
        if (auto* user = dev ? sr::Util::User() : nullptr) user->DevelopmentBuild = true;
        sr::drive::GameTarget game(target);
        sr::drive::Driver::Options drive{shots, seed};
        drive.restart = [&](int line) {
            // The new process reads the same script from a file and the same data folder.
            std::string file = script;
            if (file == "-") {
                file = dataDir + "/journey-from-stdin.journey";
                // The temporary stream closes at the end of this statement, so the script is fully
                // on disk before exec. The next process gets this path as its script and need not
                // copy it again.
                std::ofstream(file, std::ios::binary) << source;
            }
            // Has to come before exec, which would skip the game's destructor.
            game.StopServer();
            std::vector<std::string> again{file,         "--seed",      std::to_string(seed),
                                           "--size",     size,          "--language",
                                           language,     "--shots",     shots,
                                           "--data-dir", dataDir,       "--profile",
                                           profile,      "--from-line", std::to_string(line)};
            if (dev) again.emplace_back("--dev");
            Restart(argv[0], std::move(again), scene);
        };
        sr::drive::Driver driver(game, drive);
        return driver.Run(lines) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sailrace-drive: %s\n", e.what());
        return 1;
    }
}
