#include "game_target.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "audio_tape.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "base/random.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "config/settings_manager.h"
#include "config/util_formating.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_painter.h"
#include "engine/render/window.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "meta/pets/pet_manager.h"
#include "net/client.h"
#include "platform/traffic.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/tournament/tournament_manager.h"
#include "scenes/startup/game_start.h"
#include "server/local_server.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_navigation.h"

namespace sr::drive {

namespace {

constexpr Color kBars = Color::Hex(0x1b2440);
// The server answers on its own threads in real time: after traffic a frame waits a moment for more, and never
// longer than the limit for work owed; bytes owed that do not move for a while are taken as lost.
constexpr auto kCalm = std::chrono::milliseconds(5);
constexpr auto kLostAfter = std::chrono::seconds(3);
constexpr auto kQuietLimit = std::chrono::seconds(5);
// How often the server runs its time-driven pushes, as it does on its own in real time.
constexpr auto kServerTick = std::chrono::seconds(1);
// The local server's signing key, in its folder below the data folder.
constexpr const char* kSigningKeyFile = "signing.key";

// Virtual time waits for real work: HTTP requests and connects under way, pictures still loading (a loaded one is
// delivered by the main thread's queue in the step that follows), and game bytes owed: sent by the game and not yet
// handled by the server, or written by the server and not yet read by the game. Bytes that a closed connection
// lost never arrive: a difference that stays put for a while is taken as lost, and is forgiven when they turn up.
class QuietWait {
public:
    void operator()() {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + kQuietLimit;
        std::uint64_t moves = Moves();
        auto lastMove = Clock::now() - kCalm;
        while (Clock::now() < deadline) {
            const auto now = Clock::now();
            if (const std::uint64_t m = Moves(); m != moves) {
                moves = m;
                lastMove = now;
            }
            const bool owed = Owed(now - lastMove);
            const bool busy = Traffic::InFlight() > 0 || AssetLoader::Working() > 0 || owed;
            if (!busy && now - lastMove >= kCalm) return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

private:
    // Every byte either side has moved: a frame waits for calm only when this changed while it looked.
    static std::uint64_t Moves() {
        return Traffic::Moves() + server::LocalServer::BytesHandled() + server::LocalServer::BytesWritten();
    }

    bool Owed(std::chrono::steady_clock::duration still) {
        const auto toServer = Difference(Traffic::BytesSent(), server::LocalServer::BytesHandled(), _lostToServer);
        const auto toGame = Difference(server::LocalServer::BytesWritten(), Traffic::BytesReceived(), _lostToGame);
        const bool owed = server::LocalServer::Handling() || toServer > 0 || toGame > 0;
        if (owed && still >= kLostAfter) {
            _lostToServer += std::max<std::int64_t>(toServer, 0);
            _lostToGame += std::max<std::int64_t>(toGame, 0);
            return server::LocalServer::Handling();
        }
        return owed;
    }

    // What one side gave and the other has not taken yet, less what was lost; bytes taken as lost that turn up
    // after all are forgiven.
    static std::int64_t Difference(std::uint64_t given, std::uint64_t taken, std::int64_t& lost) {
        std::int64_t left = static_cast<std::int64_t>(given - taken) - lost;
        if (left < 0 && lost > 0) {
            const std::int64_t back = std::min(lost, -left);
            lost -= back;
            left += back;
        }
        return left;
    }

    std::int64_t _lostToServer = 0;
    std::int64_t _lostToGame = 0;
};

// The content the server serves: a copy in the data folder, made at the first start, that a journey may edit.
std::filesystem::path ContentCopy() {
    std::filesystem::path copy = DataFolder() / "served-content";
    if (!std::filesystem::exists(copy)) {
        std::filesystem::copy(SAILRACE_SOURCE_CONTENT, copy, std::filesystem::copy_options::recursive);
    }
    return copy;
}

void EditContentFile(const std::string& file, const std::string& pointer, const std::string& value) {
    // Only a file of the copy itself, never a path that leads out of it.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file.starts_with('.')) {
        throw std::runtime_error("FILE must be the name of a content file, not \"" + file + "\"");
    }
    const std::filesystem::path path = ContentCopy() / file;
    const auto text = ReadFile(path);
    if (!text) throw std::runtime_error("there is no content file \"" + file + "\"");
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("the content file \"" + file + "\" is not JSON");
    nlohmann::json::json_pointer place;
    try {
        place = nlohmann::json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("POINTER must be a JSON pointer such as /rooms/0/id, not \"" + pointer + "\"");
    }
    if (!place.empty() && !document.contains(place.parent_pointer())) {
        throw std::runtime_error("\"" + file + "\" has no place " + pointer);
    }
    // A value that reads as JSON is taken as such (numbers, true, objects); anything else is a text.
    nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
    document[place] = parsed.is_discarded() ? nlohmann::json(value) : parsed;
    if (const auto written = WriteFileAtomic(path, document.dump(2)); !written.ok)
        throw std::runtime_error(written.error);
}

// Free ports at first, so that journeys run side by side; a server started again takes the same ones, or fails.
std::unique_ptr<server::LocalServer> StartServer(const GameTarget::Options& options, server::ServerPorts ports = {}) {
    server::ServerOptions settings;
    settings.port = ports.game;
    settings.httpPort = ports.http;
    settings.takeFreePorts = ports.game == 0;
    settings.dataDir = DataFolder();
    settings.contentDir = ContentCopy();
    settings.seed = options.seed;
    settings.profile = options.profile;
    settings.dev = options.dev;
    // The driver's clock runs far ahead of the real one: the server's pushes come on its seconds instead.
    settings.tickEverySecond = false;
    return server::LocalServer::Start(settings);
}

/// The local server's driver hooks, with server time passing on the game's wall clock. The server can be stopped
/// and started again; while it is down, what needs a player does not apply.
class LocalServerSide final : public ServerSide {
public:
    LocalServerSide(std::unique_ptr<server::LocalServer>& server, ManualTimeSource& wallClock,
                    GameTarget::Options options)
        : _server(server), _wallClock(wallClock), _options(std::move(options)), _ports(server->Ports()) {}
    bool SetNextSpin(int index) override { return _server && _server->SetNextSpin(index); }
    bool SetCoins(std::int64_t coins) override { return _server && _server->SetCoins(coins); }
    bool SetEnergy(int energy) override { return _server && _server->SetEnergy(energy); }
    bool Raid(bool robbery) override { return _server && _server->RaidPlayer(robbery); }
    bool FinishRace(int place) override { return _server && _server->FinishRace(place); }
    bool FinishTournament(int place) override { return _server && _server->FinishTournament(place); }
    void PassTime(std::chrono::seconds time) override {
        _wallClock.Advance(time);
        // What the time changed reaches the player at once, not at the server's next tick.
        if (_server) _server->Tick();
    }
    bool FriendJoins(const std::string& name) override { return _server && _server->FriendJoins(name); }
    void Drop() override {
        if (_server) _server->DropConnections();
    }
    bool SendAsIs(int messageId, const std::vector<std::uint8_t>& body) override {
        return _server && _server->SendAsIs(messageId, body);
    }
    void Stall(std::chrono::milliseconds time) override {
        if (!_server) return;
        _server->StallConnections(time);
        _stallEnd = std::max(_stallEnd, Clock::UtcNow() + std::chrono::duration_cast<Ticks>(time).count());
    }
    /// Called after each step of the clock: a stall that is over on it lets its held answers go before the game
    /// looks for them.
    /// The server's tick on every second of the game's clock, and the end of a stall; true when either ran.
    bool AfterStep() {
        if (!_server) return false;
        bool ran = false;
        if (const std::int64_t now = Clock::UtcNow(); now >= _nextTick) {
            _nextTick = now + std::chrono::duration_cast<Ticks>(kServerTick).count();
            _server->Tick();
            ran = true;
        }
        if (_stallEnd != 0) {
            _server->ResumeStalled();
            if (Clock::UtcNow() >= _stallEnd) _stallEnd = 0;
            ran = true;
        }
        return ran;
    }
    bool Down() override {
        if (!_server) return false;
        _server.reset();
        return true;
    }
    bool Up(bool newKey) override {
        if (_server) return false;
        // Without its key the server makes a new one, and every token it signed before stops being valid.
        if (newKey) std::filesystem::remove(DataFolder() / "server" / kSigningKeyFile);
        _server = StartServer(_options, _ports);
        return true;
    }

    void EditContent(const std::string& file, const std::string& pointer, const std::string& value) override {
        EditContentFile(file, pointer, value);
    }

private:
    std::unique_ptr<server::LocalServer>& _server;
    ManualTimeSource& _wallClock;
    GameTarget::Options _options;
    server::ServerPorts _ports;
    std::int64_t _stallEnd = 0;
    std::int64_t _nextTick = 0;
};

}  // namespace

// A journey starts on the same day whatever day it is run, so that timers and dates read the same each time.
const std::int64_t kJourneyStart =
    kUnixEpochTicks + std::chrono::duration_cast<Ticks>(std::chrono::seconds(1'780'000'000)).count();

struct GameTarget::Parts {
    // The recording outlives the engine, whose voices play through it.
    AudioTape tape;
    std::shared_ptr<ManualTimeSource> wallClock = Clock::UseManual(kJourneyStart);
    Window window;
    Renderer renderer;
    Engine engine;
    ScenePainter painter;
    std::unique_ptr<server::LocalServer> server;
    std::unique_ptr<LocalServerSide> serverSide;
    startup::LocalServices services;
    QuietWait quiet;
    double lastStepMs = 0;
    std::map<int, std::vector<std::uint8_t>> heard;  // the last body of each message id
    Scope listening;
    std::string audioFile;

    explicit Parts(const Options& options)
        : window(WindowOptions{"Sailrace Dash", options.width, options.height, false}),
          server(StartServer(options)),
          serverSide(std::make_unique<LocalServerSide>(server, *wallClock, options)),
          services(options.invite) {}
};

GameTarget::GameTarget(const Options& options) : _parts(std::make_unique<Parts>(options)) {
    _parts->audioFile = options.audioFile;
    if (!options.audioFile.empty() && !_parts->tape.Start())
        throw std::runtime_error("this sound library has no loopback output to record " + options.audioFile);
    Random::SetShared(std::make_unique<SeededRandom>(options.seed));
    Random::SetEngine(std::make_unique<SeededRandom>(options.seed + 1));
    // As the player would have chosen it: stored, so that the settings page reads it back.
    if (!options.language.empty()) SettingsManager::Instance().SetLanguage(LangCodeUtil::To(options.language));
    Corvex::Client::OnHandleMessage.Subscribe(_parts->listening,
                                              [this](int id, const Corvex::Bytes& body) { _parts->heard[id] = body; });
    Engine& engine = _parts->engine;
    Assets::FitToWindow(_parts->window.PixelSize());
    Assets::RememberStartsIn(DataFolder() / "start-atlases.txt");
    engine.SetWindowSize(_parts->window.PixelSize());
    if (!options.scene.empty()) {
        if (!Engine::HasScene(options.scene)) throw std::runtime_error("no scene called \"" + options.scene + "\"");
        engine.LoadSceneAsync(options.scene);
    } else {
        const server::ServerPorts ports = _parts->server->Ports();
        // The ports stay the game's to call; a server that starts later comes back on them.
        if (options.serverDown) _parts->serverSide->Down();
        startup::StartGame(engine, {"tcp://127.0.0.1:" + std::to_string(ports.game),
                                    "http://127.0.0.1:" + std::to_string(ports.http)});
    }
    Step(Seconds{0});
}

GameTarget::~GameTarget() {
    if (!_parts->audioFile.empty() && !_parts->tape.Save(_parts->audioFile))
        Log::Error("cannot write the recorded sound to {}", _parts->audioFile);
}

Engine& GameTarget::GetEngine() {
    return _parts->engine;
}

void GameTarget::Step(Seconds delta) {
    _parts->quiet();
    const auto start = std::chrono::steady_clock::now();
    _parts->window.Pump();
    _parts->wallClock->Advance(delta);
    if (_parts->serverSide->AfterStep()) _parts->quiet();
    _parts->engine.Step(delta);
    _parts->tape.Roll(delta);
    _parts->lastStepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double GameTarget::LastStepMs() const {
    return _parts->lastStepMs;
}

void GameTarget::Finish() {
    _parts->renderer.Finish();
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
    state["cardsBadge"] = CollectionManager::Notification.Get();
    state["petAwake"] = PetManager::Duration.Get().has_value();
    state["petFree"] = PetManager::CanFreeActivate.Get();
    state["subscription"] = GameManager::Subscription() ? GameManager::Subscription()->Id : std::string();
    state["page"] = UINavigation::Name(UINavigation::Current);
    state["tutorial"] = GameManager::Tutorial.Get();
    const TutorialController* tutorial = TutorialController::Instance();
    state["tutorialStep"] = tutorial ? tutorial->CurrentStepName() : std::string();
    state["league"] = static_cast<int>(GameManager::League.Get());
    state["raceShips"] = SailraceManager::Data ? SailraceManager::Data->Ships().size() : 0;
    state["racePlace"] = SailraceManager::Place.Get();
    const auto* ownShip = SailraceManager::CurrentShip();
    state["raceDistance"] = ownShip ? ownShip->distance() : 0;
    state["raceBoost"] = ownShip ? ownShip->boost() : 0;
    state["raceCrash"] = ownShip ? ownShip->crash() : 0;
    state["tournamentPlace"] = TournamentManager::Place.Get();
    // The server moves to the next room as the last piece of one is built, so only the last room can stand
    // finished: every rise of its pieces and wall taken.
    state["rooms"] = GameModel::Project ? GameModel::Project->Rooms.size() : 0;
    const bool shipKnown = ShipManager::Data && ShipManager::RoomModel;
    state["roomsBuilt"] = ShipManager::CurrentRoom.Get() + (shipKnown && ShipManager::FindMaxUpgradePrice() == 0);
    std::int64_t cheapest = ShipManager::FindMinUpgradePrice();
    if (shipKnown) {
        const auto wall = ShipManager::NextPrice(ShipManager::Data->wallupgrade(), ShipManager::RoomModel->WallUpgrade);
        if (wall > 0 && (cheapest == 0 || wall < cheapest)) cheapest = wall;
    }
    state["cheapestPiece"] = cheapest;
    return state;
}

std::string GameTarget::OutOfStep() {
    if (!_parts->server) return {};
    const auto held = _parts->server->Holdings();
    if (!held) return "the server has no player in play";
    // The first visible label named `name` under a node named `parent`.
    const auto shown = [this](const char* parent, const char* name) -> std::optional<std::string> {
        std::optional<std::string> text;
        for (const auto& scene : _parts->engine.Scenes()) {
            if (!scene->Active()) continue;
            for (const auto& root : scene->Roots()) {
                root->Walk([&](Node& node) {
                    if (text || !node.ActiveInHierarchy()) return false;
                    if (node.Name() == name && node.Parent() && node.Parent()->Name() == parent) text = TextOf(node);
                    return !text;
                });
            }
        }
        return text;
    };
    std::vector<std::string> differs;
    if (GameManager::Money.Get() != held->money)
        differs.push_back(fmt::format("{} coins held, {} on the server", GameManager::Money.Get(), held->money));
    if (GameManager::Energy.Get() != held->energy)
        differs.push_back(fmt::format("{} energy held, {} on the server", GameManager::Energy.Get(), held->energy));
    if (GameManager::Shields.Get() != held->shields)
        differs.push_back(fmt::format("{} shields held, {} on the server", GameManager::Shields.Get(), held->shields));
    if (const auto coins = shown("Gold", "Coins"); coins && *coins != UtilFormating::GetMoneyString(held->money))
        differs.push_back(fmt::format("the head shows \"{}\" coins", *coins));
    // The bar fills to the limit; energy over it is told beside the bar.
    if (const auto energy = shown("EnergyBar", "Text")) {
        int filled = -1, limit = -1;
        if (std::sscanf(energy->c_str(), "%d/%d", &filled, &limit) != 2 || filled != std::min(held->energy, limit))
            differs.push_back(fmt::format("the energy bar shows \"{}\" of {}", *energy, held->energy));
    }
    std::string out;
    for (const auto& line : differs) out += (out.empty() ? "" : "; ") + line;
    return out;
}

std::vector<int> GameTarget::MessageIds() const {
    std::vector<int> ids;
    for (const auto& names : {protocol::GameMessageNames(), protocol::CoreMessageNames()}) {
        for (const auto& name : names) {
            // The client's own ids never reach a message handler.
            if (name.id == Corvex::Messages::Result || name.id == Corvex::Messages::ChannelRoute ||
                name.id == Corvex::Messages::CompleteJoin)
                continue;
            if (std::find(ids.begin(), ids.end(), name.id) == ids.end()) ids.push_back(name.id);
        }
    }
    return ids;
}

std::vector<std::uint8_t> GameTarget::LastBody(int id) const {
    const auto found = _parts->heard.find(id);
    return found == _parts->heard.end() ? std::vector<std::uint8_t>{} : found->second;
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
