// The driver's rough play: random input, a network that drops, stalls and dribbles, and the way back from
// wherever that leaves the game to a spin that works; and the long play of a player who only taps what shows.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "driver.h"
#include "driver_tuning.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_element.h"
#include "platform/tcp_connection.h"

namespace sr::drive {

namespace {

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
// What a tapping player also takes when nothing closes: a tournament's or a race's start, the next line of a
// window, a prize banner.
constexpr std::string_view kGoOns[] = {"Go", "Next", "Claim"};
// A crew dialogue moves on, a phrase a tap, wherever it is tapped.
constexpr const char* kDialogue = "CutScene/block";
constexpr const char* kShipTab = "NavBar/HomeshipButton";
constexpr const char* kShipPage = "HomeShip";
constexpr int kShipCards = 6;                     // five pieces and the wall
constexpr int kPlayStuckLooks = 400;              // looks in a row without a spin, a purchase or a new window
constexpr double kLongestPlayHours = 24.0 * 120;  // server time a play may move on before it gives up
constexpr int kReportEverySpins = 500;
constexpr const char* kTournamentCategory = "Tournament";
constexpr const char* kCongratulation = "CongratulationWindow";
constexpr const char* kConsolation = "ConsolationPrizeWindow";
constexpr const char* kPlaceBadge = "Badge/Place";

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
            if (Spin()) return;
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
    // What the game holds tells a wedge apart from a slow way back: the page, the connection, a spin under way.
    throw Failure(fmt::format("no way back to a working spin within {} s: {}", kRecoverWait, _target.State().dump()));
}

bool Driver::Spin() {
    Vec2 point;
    Node* button = Resolve(kSpin);
    if (!button || !Hittable(*button, &point)) return false;
    const nlohmann::json state = _target.State();
    const int energy = state.value("energy", 0);
    const auto money = state.value("money", std::int64_t{0});
    Press(point, true);
    Frames(1);
    Press(point, false);
    Frames(kSettleFrames);
    const int spinFrames = static_cast<int>(kSpinWait * kFrameRate);
    for (int f = 0; f < spinFrames; ++f) {
        const nlohmann::json now = _target.State();
        if (now.value("energy", 0) != energy || now.value("money", std::int64_t{0}) != money) {
            Frames(kSettleFrames);
            return true;
        }
        Frames(1);
    }
    return false;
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

void Driver::Play(const PlayGoal& goal) {
    const double hours = goal.hours;
    ServerSide* server = _target.Server();
    if (!server && hours > 0) throw Failure("this run has no server of its own to move the clock of");
    UIElements& ui = _target.GetEngine().GetUIElements();
    const auto started = std::chrono::steady_clock::now();
    const int firstLeague = _target.State().value("league", 0);
    int spins = 0, purchases = 0, promotions = 0, lastLeague = firstLeague, stuck = 0;
    int lastBuilt = _target.State().value("roomsBuilt", 0);
    double hoursPassed = 0;
    std::vector<std::string> places;  // each ended tournament's place, as its window tells it
    bool endShowing = false;
    std::optional<Vec2> handBefore;
    bool building = false;  // on the ship page to buy what the coins allow
    int card = 0;           // the next card to try there
    bool boughtThisRound = false;

    const auto summary = [&](const nlohmann::json& state) {
        nlohmann::json figures{
            {"spins", spins},
            {"purchases", purchases},
            {"rooms", state.value("roomsBuilt", 0)},
            {"league", state.value("league", 0)},
            {"promotions", promotions},
            {"tournaments", places},
            {"hours", hoursPassed},
            {"seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()}};
        return figures.dump();
    };
    const auto tapAt = [this](Vec2 point) {
        Press(point, true);
        Frames(1);
        Press(point, false);
        Frames(kSettleFrames);
    };
    const auto reached = [&](const nlohmann::json& state) {
        const int rooms = state.value("rooms", 0);
        const int built = state.value("roomsBuilt", 0);
        switch (goal.kind) {
            case PlayGoal::Kind::Room: return built >= goal.rooms;
            case PlayGoal::Kind::Rooms: return rooms > 0 && built >= rooms;
            case PlayGoal::Kind::Promotion: return promotions > 0;
            case PlayGoal::Kind::Tournament: return !places.empty();
            case PlayGoal::Kind::All: return rooms > 0 && built >= rooms && promotions > 0 && !places.empty();
        }
        return false;
    };

    for (;;) {
        CheckLog();
        const nlohmann::json state = _target.State();
        const int league = state.value("league", 0);
        const int built = state.value("roomsBuilt", 0);
        // Each milestone is told as it comes, for a long play to be followed.
        const bool promoted = league > lastLeague;
        if (promoted) ++promotions;
        lastLeague = league;
        // A tournament's end shows once, with the place on its badge or, outside the prizes, in the standings.
        const bool congratulated = ui.IsVisible(kCongratulation, kTournamentCategory);
        const bool consoled = ui.IsVisible(kConsolation, kTournamentCategory);
        if ((congratulated || consoled) && !endShowing) {
            Node* badge = congratulated ? Resolve(kPlaceBadge) : nullptr;
            std::string place = badge ? _target.TextOf(*badge) : std::string();
            if (place.empty()) place = std::to_string(state.value("tournamentPlace", std::int64_t{0}));
            places.push_back(place);
            std::cout << "playing: a tournament ended in place " << place << " " << summary(state) << "\n";
        }
        if (promoted) std::cout << "playing: promoted " << summary(state) << "\n";
        if (built > lastBuilt) std::cout << "playing: rooms built " << summary(state) << "\n";
        lastBuilt = built;
        std::cout << std::flush;
        endShowing = congratulated || consoled;
        if (reached(state)) {
            std::cout << "play " << summary(state) << "\n" << std::flush;
            return;
        }
        if (++stuck > kPlayStuckLooks) {
            throw Failure(fmt::format("the player found nothing that moves the game on in {} looks: {}",
                                      kPlayStuckLooks, summary(state)));
        }

        Vec2 point;
        if (TapFirst([](std::string_view n) { return n == kOk; })) {
            stuck = 0;
            continue;
        }
        // The tutorial's hand is followed once it stands still.
        if (Node* hand = Resolve(kHand); hand && Visible(*hand)) {
            if (Node* anchor = Resolve(kHandAnchor)) {
                const Vec2 tip = anchor->WorldPosition();
                if (handBefore && glm::distance(*handBefore, tip) < 0.5f &&
                    _target.GetEngine().GetInput().HitTest(tip)) {
                    tapAt(tip);
                    handBefore.reset();
                    continue;
                }
                handBefore = tip;
                Frames(kSettleFrames);
                continue;
            }
        }
        handBefore.reset();
        if (Node* lane = Resolve(kRaceHand); lane && Visible(*lane)) {
            Node* portrait = lane->Parent() ? lane->Parent()->FindChild(kRacePortrait) : nullptr;
            if (portrait && Hittable(*portrait, &point)) {
                tapAt(point);
                continue;
            }
        }
        const auto pet = std::find_if(std::begin(kPetWindows), std::end(kPetWindows), [&](const char* path) {
            Node* go = Resolve(path);
            return go && Visible(*go) && Hittable(*go, &point);
        });
        if (pet != std::end(kPetWindows)) {
            tapAt(point);
            continue;
        }
        if (TapDismissal()) continue;
        if (TapFirst([](std::string_view n) {
                return std::find(std::begin(kGoOns), std::end(kGoOns), n) != std::end(kGoOns);
            }))
            continue;
        if (Node* dialogue = Resolve(kDialogue); dialogue && Visible(*dialogue) && Hittable(*dialogue, &point)) {
            tapAt(point);
            continue;
        }
        if (TapFirst([](std::string_view n) { return n == kClosed; })) continue;

        const std::string page = state.value("page", std::string());
        const auto money = state.value("money", std::int64_t{0});
        const auto cheapest = state.value("cheapestPiece", std::int64_t{0});
        const bool unbuilt = state.value("roomsBuilt", 0) < state.value("rooms", 0);
        // Cards are tried one by one, as long as a round of them buys something.
        if (building && page == kShipPage) {
            if (card == kShipCards) {
                if (!boughtThisRound || money < cheapest || cheapest == 0) {
                    building = false;
                } else {
                    card = 0;
                    boughtThisRound = false;
                }
                continue;
            }
            Node* node = Resolve("Building" + std::to_string(++card));
            if (node && Hittable(*node, &point)) {
                tapAt(point);
                Frames(kSettleFrames);
                if (_target.State().value("money", std::int64_t{0}) < money) {
                    ++purchases;
                    boughtThisRound = true;
                    stuck = 0;
                }
            }
            continue;
        }
        if (!building && unbuilt && cheapest > 0 && money >= cheapest && page == kSlotPage) {
            if (Node* tab = Resolve(kShipTab); tab && Hittable(*tab, &point)) {
                tapAt(point);
                building = true;
                card = 0;
                boughtThisRound = false;
                continue;
            }
        }
        building = false;

        const bool connected = state.value("connected", false);
        if (Node* button = Resolve(kSpin); connected && button && Hittable(*button, &point)) {
            if (state.value("energy", 0) > 0) {
                if (Spin()) {
                    ++spins;
                    stuck = 0;
                    if (spins % kReportEverySpins == 0) std::cout << "playing " << summary(state) << "\n" << std::flush;
                }
                continue;
            }
            // Out of energy with nothing else to tap: the player comes back later.
            if (server && hours > 0) {
                if (hoursPassed >= kLongestPlayHours)
                    throw Failure(
                        fmt::format("{} hours of play did not reach the goal: {}", kLongestPlayHours, summary(state)));
                server->PassTime(std::chrono::seconds(std::llround(hours * 3600)));
                hoursPassed += hours;
                stuck = 0;
                Frames(kSettleFrames);
                continue;
            }
            throw Failure("the player ran out of energy: " + summary(state));
        }
        // Whatever hides the spin (a shop over the slot page, another page) gives way to the slot tab.
        if (Node* tab = Resolve(kSlotTab); tab && Hittable(*tab, &point)) {
            tapAt(point);
            continue;
        }
        Frames(kSettleFrames);
    }
}

}  // namespace sr::drive
