// The driver's rough play: random input, a network that drops, stalls and dribbles, and the way back from
// wherever that leaves the game to a spin that works.

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "driver.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "platform/tcp_connection.h"

namespace sr::drive {

namespace {

constexpr double kFrameRate = 30;
// Chances per input, in rough play, of each network fault.
constexpr unsigned kDropOneIn = 180;
constexpr unsigned kStallOneIn = 400;
constexpr unsigned kDribbleOneIn = 120;
constexpr int kLongestStallSeconds = 20;
constexpr std::size_t kLongestNoise = 48;  // bytes of a made-up body
constexpr double kRecoverWait = 120;       // seconds of game time the way back to a spin may take
constexpr double kSpinWait = 15;           // seconds a spin has to be paid for
constexpr double kSyncWait = 15;
constexpr int kSettleFrames = 15;
constexpr int kLowEnergy = 1;
constexpr int kRecoverEnergy = 30;
constexpr const char* kSpin = "SpinPlace/SlotButton";
constexpr const char* kSlotTab = "NavBar/SlotButton";
constexpr const char* kClose = "Close";  // and CloseContents, CloseAttack ...
constexpr const char* kClosed = "Closed";
// What a player taps to end what shows without buying or starting anything: a sheet's last answer is its cancel,
// a tap area moves a prize screen on.
// A raid goes on only when its target is chosen: the cabin (in a race, over the engine) and a piece to bomb, a spot
// to dig, a sea card to sail; a face-down card ("Closed") is turned over only when nothing else is there to tap,
// since the other cards stay tappable once one is open.
constexpr std::string_view kDismissals[] = {"Ok",         "OK",         "Done",       "Skip",       "Collect",
                                            "Retry",      "Answer1",    "TapArea",    "Cabin",      "AttackBtn1",
                                            "AttackBtn2", "AttackBtn3", "AttackBtn4", "AttackBtn5", "RobPoint1",
                                            "RobPoint2",  "RobPoint3",  "RobPoint4",  "CardGo",     "EventResultOk"};
// A robbery's pet window ends only by its own button, and the passengers around it wait for it.
constexpr const char* kPetWindows[] = {"Doggy/Go", "Raccoon/Go"};
constexpr const char* kOk = "TutorialOk";
constexpr const char* kHand = "TutorialHand";
constexpr const char* kHandAnchor = "HandAnchor";

bool Visible(const Node& node) {
    return node.ActiveInHierarchy() && !node.DestroyPending();
}

}  // namespace

void Driver::Monkey(int count, bool rough) {
    Engine& engine = _target.GetEngine();
    const Vec2 canvas = engine.GetScreen().CanvasSize();
    std::uniform_real_distribution<float> x(0, canvas.x), y(0, canvas.y);
    ServerSide* server = _target.Server();
    for (int i = 0; i < count; ++i) {
        if (rough && server) {
            if (_random() % kDropOneIn == 0) server->Drop();
            if (_random() % kStallOneIn == 0) server->Stall(std::chrono::seconds(1 + _random() % kLongestStallSeconds));
        }
        if (rough && _random() % kDribbleOneIn == 0) TcpConnection::Dribble(_random() % 2 == 0);
        // Mostly taps on something that answers, sometimes a drag anywhere.
        std::vector<Ref<Node>> hits;
        for (int tries = 0; tries < 8 && hits.empty(); ++tries)
            hits = engine.GetInput().RaycastAll({x(_random), y(_random)});
        Vec2 point{x(_random), y(_random)};
        if (!hits.empty() && hits.front()) point = hits.front()->WorldRect().Center();
        Press(point, true);
        Frames(1);
        if (_random() % 4 == 0) {
            MovePointer(point + Vec2{x(_random) - canvas.x / 2, 0} * 0.3f);
            Frames(1);
        }
        Press(point, false);
        Frames(1 + static_cast<int>(_random() % 10));
        CheckLog();
    }
    TcpConnection::Dribble(false);
    Recover();
}

void Driver::Garble(int count) {
    const std::vector<int> ids = _target.MessageIds();
    ServerSide* server = _target.Server();
    if (ids.empty() || !server) throw Failure("this run has no server of its own to send broken messages");
    for (int i = 0; i < count; ++i) {
        const int id = ids[_random() % ids.size()];
        std::vector<std::uint8_t> body = _target.LastBody(id);
        if (body.empty() || _random() % 3 == 0) {
            body.resize(_random() % kLongestNoise);
            for (auto& byte : body) byte = static_cast<std::uint8_t>(_random());
        } else {
            // A real body, damaged: bytes changed, cut short or grown.
            for (unsigned n = 1 + _random() % 4; n > 0; --n) body[_random() % body.size()] ^= 1u << (_random() % 8);
            if (_random() % 3 == 0) body.resize(_random() % body.size());
            if (_random() % 4 == 0) body.push_back(static_cast<std::uint8_t>(_random()));
        }
        if (!server->SendAsIs(id, body)) throw Failure("the server has no player to send broken messages to");
        Frames(1 + static_cast<int>(_random() % 3));
        // Broken server bytes are meant to be told in the log; only what escapes them fails the run.
        _errors.clear();
    }
}

bool Driver::TapFirst(const std::function<bool(std::string_view)>& wanted) {
    // Several nodes may share a name (every window has its close), so each that a finger can hit is tried.
    std::optional<Vec2> found;
    for (const auto& scene : _target.GetEngine().Scenes()) {
        if (!scene->Active()) continue;
        for (const auto& root : scene->Roots()) {
            root->Walk([&](Node& node) {
                if (found || !Visible(node)) return false;
                Vec2 point;
                if (wanted(node.Name()) && Hittable(node, &point)) found = point;
                return !found;
            });
        }
    }
    if (!found) return false;
    Press(*found, true);
    Frames(1);
    Press(*found, false);
    Frames(kSettleFrames);
    return true;
}

bool Driver::TapDismissal() {
    return TapFirst([](std::string_view name) {
        if (name.starts_with(kClose) && !name.starts_with(kClosed)) return true;
        return std::find(std::begin(kDismissals), std::end(kDismissals), name) != std::end(kDismissals);
    });
}

void Driver::Recover() {
    const auto tapAt = [this](Vec2 point) {
        Press(point, true);
        Frames(1);
        Press(point, false);
        Frames(kSettleFrames);
    };
    const int frames = static_cast<int>(kRecoverWait * kFrameRate);
    for (int i = 0; i <= frames; i += kSettleFrames) {
        CheckLog();
        const nlohmann::json state = _target.State();
        const bool connected = state.value("connected", false);
        if (ServerSide* server = _target.Server(); connected && server && state.value("energy", 0) < kLowEnergy)
            server->SetEnergy(kRecoverEnergy);
        if (TapFirst([](std::string_view n) { return n == kOk; })) continue;
        // The tutorial's hand leads the way while it shows.
        if (Node* hand = Resolve(kHand); hand && Visible(*hand)) {
            if (Node* anchor = Resolve(kHandAnchor)) {
                tapAt(anchor->WorldPosition());
                continue;
            }
        }
        Vec2 spin;
        if (Node* button = Resolve(kSpin); connected && button && Hittable(*button, &spin)) {
            const int energy = state.value("energy", 0);
            const auto money = state.value("money", std::int64_t{0});
            tapAt(spin);
            const int spinFrames = static_cast<int>(kSpinWait * kFrameRate);
            for (int f = 0; f < spinFrames; ++f) {
                const nlohmann::json now = _target.State();
                if (now.value("energy", 0) != energy || now.value("money", std::int64_t{0}) != money) {
                    Frames(kSettleFrames);
                    return;
                }
                Frames(1);
            }
            continue;  // the tap met something on its way: look again
        }
        const auto pet = std::find_if(std::begin(kPetWindows), std::end(kPetWindows), [&](const char* path) {
            Node* go = Resolve(path);
            return go && Visible(*go) && Hittable(*go, &spin);
        });
        if (pet != std::end(kPetWindows)) {
            tapAt(spin);
            continue;
        }
        if (TapDismissal()) continue;
        if (TapFirst([](std::string_view n) { return n == kClosed; })) continue;
        if (Node* tab = Resolve(kSlotTab); tab && Hittable(*tab, &spin)) {
            tapAt(spin);
            continue;
        }
        Frames(kSettleFrames);
    }
    throw Failure(fmt::format("no way back to a working spin within {} s", kRecoverWait));
}

void Driver::ExpectSynced() {
    const int frames = static_cast<int>(kSyncWait * kFrameRate);
    std::string differs;
    for (int i = 0; i <= frames; ++i) {
        differs = _target.OutOfStep();
        if (differs.empty()) return;
        Frames(1);
    }
    throw Failure("the screen and the server disagree: " + differs);
}

}  // namespace sr::drive
