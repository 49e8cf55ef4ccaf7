#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/game_server.h"
#include "app/options.h"
#include "base/files.h"
#include "config/build/build_config_loader.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_device.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_painter.h"
#include "engine/render/text/font.h"
#include "engine/render/window.h"
#include "engine/widgets/text_field.h"
#include "scenes/startup/game_start.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
// A minimised window only listens; it wakes this often to notice a restore that brings no event.
constexpr auto kAsleep = std::chrono::milliseconds(250);
// The atlases that the last start wanted, in the data folder.
constexpr const char* kStartAtlases = "start-atlases.txt";
constexpr sr::Color kBars = sr::Color::Hex(0x1b2440);

sr::PointerEvent ToPointer(const sr::WindowPointer& p) {
    using Phase = sr::WindowPointer::Phase;
    using Kind = sr::PointerEvent::Kind;
    const Kind kind = p.phase == Phase::Down    ? Kind::Down
                      : p.phase == Phase::Up    ? Kind::Up
                      : p.phase == Phase::Wheel ? Kind::Wheel
                                                : Kind::Move;
    return {kind, p.id, p.position, p.wheel.y};
}

sr::KeyEvent ToKey(sr::WindowKey key) {
    using K = sr::KeyEvent::Key;
    switch (key) {
        case sr::WindowKey::Backspace: return {K::Backspace, {}};
        case sr::WindowKey::Delete: return {K::Delete, {}};
        case sr::WindowKey::Return: return {K::Enter, {}};
        case sr::WindowKey::Escape: return {K::Escape, {}};
        case sr::WindowKey::Left: return {K::Left, {}};
        case sr::WindowKey::Right: return {K::Right, {}};
        case sr::WindowKey::Home: return {K::Home, {}};
        case sr::WindowKey::End: return {K::End, {}};
        case sr::WindowKey::Tab: return {K::Tab, {}};
    }
    return {};
}

int Run(const sr::Options& options) {
    if (!options.dataDir.empty()) sr::SetDataFolder(options.dataDir);
    // Without its pictures, sounds and settings the game can show nothing: say where it looked, before anything starts.
    const std::filesystem::path assets = sr::AppDataFolder();
    if (std::error_code ec; !std::filesystem::is_directory(assets / "atlases", ec))
        throw std::runtime_error("no game assets in " + std::filesystem::absolute(assets).string() +
                                 " (build them with scripts/build, or name their folder in SAILRACE_ASSETS)");
    // Without a server address the game plays against its own server, which holds the data folder while it runs;
    // a second game on the same folder stops here, before any window opens.
    std::unique_ptr<sr::GameServer> server;
    if (options.server.empty()) server = std::make_unique<sr::GameServer>(options);
    sr::Window window({});
    // Without a sound device the game says so once and plays on silently. The output closes after the engine,
    // whose voices play through it, has gone.
    struct SoundOutput {
        SoundOutput() { sr::AudioDevice::Open(); }
        ~SoundOutput() { sr::AudioDevice::Close(); }
        SoundOutput(const SoundOutput&) = delete;
        SoundOutput& operator=(const SoundOutput&) = delete;
    } sound;
    sr::Assets::FitToWindow(window.PixelSize());
    // A returning player's start reads ahead just the pictures that the last start showed.
    sr::Assets::RememberStartsIn(sr::DataFolder() / kStartAtlases);
    sr::Renderer renderer;
    // The fonts are the first thing the game needs; a missing one stops here with its name.
    sr::Fonts::Title();
    sr::Fonts::Body();
    sr::Engine engine;
    sr::Scope wiring;
    window.OnPointer.Subscribe(wiring, [&engine](const sr::WindowPointer& p) { engine.GetInput().Feed(ToPointer(p)); });
    window.OnKey.Subscribe(wiring, [&engine](sr::WindowKey key) { engine.GetInput().Feed(ToKey(key)); });
    window.OnText.Subscribe(wiring, [&engine](const std::string& text) {
        engine.GetInput().Feed(sr::KeyEvent{sr::KeyEvent::Key::None, text});
    });
    window.OnFocus.Subscribe(wiring, [&engine](bool focused) { engine.SetFocus(focused); });
    // A build configuration for another platform asks the game to end; the frame loop stops at its next turn.
    sr::BuildConfigLoader::QuitRequested.Subscribe(wiring, [&engine] { engine.RequestQuit(); });
    sr::TextField::TextEntryWanted().Subscribe(
        wiring, [&window](bool wanted) { wanted ? window.StartTextInput() : window.StopTextInput(); });

    // A development run carries the developer tools whatever the shipped user settings say.
    if (auto* user = options.dev ? sr::Util::User() : nullptr) user->DevelopmentBuild = true;
    sr::startup::LocalServices services(options.invite);
    if (!options.scene.empty()) {
        if (!sr::Engine::HasScene(options.scene)) throw std::runtime_error("no scene called " + options.scene);
        engine.LoadSceneAsync(options.scene);
    } else if (server) {
        sr::startup::StartGame(engine, {server->GameUrl(), server->BaseUrl()});
    } else {
        sr::startup::StartGame(engine, {options.server, options.baseUrl});
    }

    sr::ScenePainter painter;

    auto next = Clock::now();
    auto last = next;
    while (window.Pump() && !engine.QuitRequested()) {
        if (window.Minimized()) {
            window.WaitForEvent(kAsleep);
            next = last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const auto elapsed = std::chrono::duration_cast<sr::Seconds>(now - last);
        last = now;
        engine.SetWindowSize(window.PixelSize());
        engine.Step(elapsed);
        renderer.BeginFrame(window.PixelSize(), kBars);
        painter.Paint(engine, renderer);
        renderer.EndFrame();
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
