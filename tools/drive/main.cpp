#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>
#include <dlfcn.h>

#include "base/log.h"
#include "driver.h"
#include "game_target.h"
#include "scenes/kit/kit_sample_scene.h"
#include "scenes/main/main_scene.h"
#include "script.h"

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    std::istringstream in(text);
    return static_cast<bool>(in >> width >> x >> height) && x == 'x' && in.peek() == EOF && width >= 90 &&
           height >= 160 && width <= 8192 && height <= 8192;
}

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
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    }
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
    app.add_option("script", script, "the journey to run; - reads it from standard input");
    app.add_option("--seed", seed, "seed of every random source");
    app.add_option("--size", size, "window size in pixels, WxH");
    app.add_option("--language", language, "en or ru")->check(CLI::IsMember({"en", "ru"}));
    app.add_option("--scene", scene, "open this registered scene instead of the game's start");
    app.add_option("--shots", shots, "folder for screenshots");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    sr::drive::GameTarget::Options target;
    if (!ParseSize(size, target.width, target.height)) {
        std::fprintf(stderr, "sailrace-drive: --size must be WxH, e.g. 540x960, not \"%s\"\n", size.c_str());
        return 1;
    }
    target.scene = scene;
    target.language = language;
    try {
        const auto lines = sr::drive::ParseScript(ReadScript(script));
        sr::Log::SetQuiet(true);
        sr::kit::RegisterSampleScene();
        sr::scenes::RegisterMainScene();
        sr::drive::GameTarget game(target);
        sr::drive::Driver driver(game, {shots, seed});
        return driver.Run(lines) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sailrace-drive: %s\n", e.what());
        return 1;
    }
}
