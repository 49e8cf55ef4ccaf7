#include "game_target.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/clock.h"
#include "base/files.h"
#include "base/random.h"
#include "config/localization.h"
#include "config/settings_manager.h"
#include "engine/assets/asset_loader.h"
#include "engine/engine.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_painter.h"
#include "engine/render/window.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "net/client.h"
#include "platform/traffic.h"
#include "scenes/startup/game_start.h"
#include "server/local_server.h"
#include "session/game_manager.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_navigation.h"

namespace sr::drive {

namespace {

constexpr Color kBars = Color::Hex(0x1b2440);
// The server answers on its own threads in real time: after traffic a frame waits a moment for more, after a sent
// frame it waits a while for the answer (some frames have none), and never longer than the limit for work owed.
constexpr auto kCalm = std::chrono::milliseconds(5);
constexpr auto kReplyWait = std::chrono::milliseconds(400);
constexpr auto kQuietLimit = std::chrono::seconds(5);

// Virtual time waits for real work: answers the network still owes and pictures still loading. After any traffic
// it waits a little longer, for the answer that traffic brings.
void WaitForQuiet() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kQuietLimit;
    std::uint64_t moves = Traffic::Moves();
    auto lastMove = Clock::now() - kCalm;
    while (Clock::now() < deadline) {
        if (const std::uint64_t now = Traffic::Moves(); now != moves) {
            moves = now;
            lastMove = Clock::now();
        }
        const auto quiet = Clock::now() - lastMove;
        const bool owed = Traffic::AwaitingReply() && quiet < kReplyWait;
        const bool busy = Traffic::InFlight() > 0 || AssetLoader::Pending() > 0 || owed;
        if (!busy && quiet >= kCalm) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// The local server's driver hooks, with server time passing on the game's wall clock.
class LocalServerSide final : public ServerSide {
public:
    LocalServerSide(server::LocalServer& server, ManualTimeSource& wallClock)
        : _server(server), _wallClock(wallClock) {}
    bool SetNextSpin(int index) override { return _server.SetNextSpin(index); }
    bool SetCoins(std::int64_t coins) override { return _server.SetCoins(coins); }
    bool SetEnergy(int energy) override { return _server.SetEnergy(energy); }
    bool Raid(bool robbery) override { return _server.RaidPlayer(robbery); }
    void PassTime(std::chrono::seconds time) override { _wallClock.Advance(time); }
    void Drop() override { _server.DropConnections(); }
    void Stall(std::chrono::milliseconds time) override { _server.StallConnections(time); }

private:
    server::LocalServer& _server;
    ManualTimeSource& _wallClock;
};

std::unique_ptr<server::LocalServer> StartServer(const GameTarget::Options& options) {
    server::ServerOptions settings;
    // Free ports, remembered in the data folder, so that journeys run side by side and a restart finds them again.
    settings.port = 0;
    settings.httpPort = 0;
    settings.dataDir = DataFolder();
    settings.contentDir = SAILRACE_SOURCE_CONTENT;
    settings.seed = options.seed;
    settings.profile = options.profile;
    settings.dev = options.dev;
    return server::LocalServer::Start(settings);
}

}  // namespace

// A journey starts on the same day whatever day it is run, so that timers and dates read the same each time.
const std::int64_t kJourneyStart =
    kUnixEpochTicks + std::chrono::duration_cast<Ticks>(std::chrono::seconds(1'780'000'000)).count();

struct GameTarget::Parts {
    std::shared_ptr<ManualTimeSource> wallClock = Clock::UseManual(kJourneyStart);
    Window window;
    Renderer renderer;
    Engine engine;
    ScenePainter painter;
    std::unique_ptr<server::LocalServer> server;
    std::unique_ptr<LocalServerSide> serverSide;
    startup::LocalServices services;

    explicit Parts(const Options& options)
        : window(WindowOptions{"Sailrace Dash", options.width, options.height, false}),
          server(StartServer(options)),
          serverSide(std::make_unique<LocalServerSide>(*server, *wallClock)) {}
};

GameTarget::GameTarget(const Options& options) : _parts(std::make_unique<Parts>(options)) {
    Random::SetShared(std::make_unique<SeededRandom>(options.seed));
    Random::SetEngine(std::make_unique<SeededRandom>(options.seed + 1));
    // As the player would have chosen it: stored, so that the settings page reads it back.
    SettingsManager::Instance().SetLanguage(LangCodeUtil::To(options.language));
    Engine& engine = _parts->engine;
    engine.SetWindowSize(_parts->window.PixelSize());
    if (!options.scene.empty()) {
        if (!Engine::HasScene(options.scene)) throw std::runtime_error("no scene called \"" + options.scene + "\"");
        engine.LoadSceneAsync(options.scene);
    } else {
        const server::ServerPorts ports = _parts->server->Ports();
        startup::StartGame(engine, {"tcp://127.0.0.1:" + std::to_string(ports.game),
                                    "http://127.0.0.1:" + std::to_string(ports.http)});
    }
    Step(Seconds{0});
}

GameTarget::~GameTarget() = default;

Engine& GameTarget::GetEngine() {
    return _parts->engine;
}

void GameTarget::Step(Seconds delta) {
    WaitForQuiet();
    _parts->window.Pump();
    _parts->wallClock->Advance(delta);
    _parts->engine.Step(delta);
}

void GameTarget::Draw() {
    const Vec2 size = _parts->window.PixelSize();
    _parts->renderer.BeginFrame(size, kBars);
    _parts->painter.Paint(_parts->engine, _parts->renderer);
    _parts->renderer.EndFrame();
}

void GameTarget::SaveShot(const std::filesystem::path& file) {
    Draw();
    SavePng(_parts->renderer.ReadPixels(), file);
}

std::string GameTarget::TextOf(const Node& node) const {
    if (const auto* label = node.Get<Label>()) return label->Text();
    // A button shows the text of its first label.
    if (node.Get<Button>()) {
        if (const auto* label = node.GetInChildren<Label>()) return label->Text();
    }
    return {};
}

nlohmann::json GameTarget::State() const {
    const Engine& engine = _parts->engine;
    nlohmann::json state = nlohmann::json::object();
    state["frame"] = engine.Clock().frame;
    state["nodes"] = engine.NodeCount();
    state["connected"] = Corvex::Client::IsCompleteJoin.Get();
    state["energy"] = GameManager::Energy.Get();
    state["money"] = GameManager::Money.Get();
    state["shields"] = GameManager::Shields.Get();
    state["stars"] = CollectionManager::Stars.Get();
    state["page"] = UINavigation::Name(UINavigation::Current);
    state["tutorial"] = GameManager::Tutorial.Get();
    const TutorialController* tutorial = TutorialController::Instance();
    state["tutorialStep"] = tutorial ? tutorial->CurrentStepName() : std::string();
    return state;
}

ServerSide* GameTarget::Server() {
    return _parts->serverSide.get();
}

void GameTarget::StopServer() {
    _parts->serverSide.reset();
    _parts->server.reset();
}

int GameTarget::DrawCalls() const {
    return static_cast<int>(_parts->renderer.Stats().drawCalls);
}

}  // namespace sr::drive
