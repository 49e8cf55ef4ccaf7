#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "app/loading_screen.h"
#include "app/options.h"
#include "engine/render/renderer.h"
#include "engine/render/text/font.h"
#include "engine/render/window.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
// A minimised window only listens; it wakes this often to notice a restore that brings no event.
constexpr auto kAsleep = std::chrono::milliseconds(250);

int Run(const sr::Options& /*options*/) {
    sr::Window window({});
    sr::Renderer renderer;
    // The fonts are the first thing the game needs; a missing one stops here with its name.
    sr::Fonts::Title();
    sr::Fonts::Body();
    sr::LoadingScreen loading;
    loading.SetProgress(0.15f);

    auto next = Clock::now();
    auto last = next;
    while (window.Pump()) {
        if (window.Minimized()) {
            window.WaitForEvent(kAsleep);
            next = last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        loading.Update(now - last);
        last = now;
        loading.Draw(renderer, window.Fit(), window.PixelSize());
        window.Present();
        next += kFrame;
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const sr::ParsedOptions parsed = sr::ParseOptions({argv, argv + argc});
    if (!parsed.out.empty()) std::fputs(parsed.out.c_str(), stdout);
    if (!parsed.error.empty()) std::fprintf(stderr, "%s\n", parsed.error.c_str());
    if (!parsed.options) return parsed.exitCode;
    try {
        return Run(*parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sailrace: %s\n", error.what());
        return 1;
    }
}
