#include "driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <unistd.h>

#include "alloc_count.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/tcp_connection.h"

namespace sr::drive {

namespace {

constexpr double kFrameRate = 30;
constexpr Seconds kFrame{1.0 / kFrameRate};
constexpr double kHittableWait = 10;  // seconds a tap waits for its target
constexpr double kStartWait = 60;     // seconds of game time the opening windows may take
constexpr double kFadeWait = 0.5;
constexpr double kStartQuiet = 5;         // seconds without an opening window before the start is done
constexpr int kStartLook = 5;             // frames between looks for one
constexpr double kTapThroughPause = 0.3;  // seconds between the taps of `tapthrough`, for each step to land
constexpr const char* kLoadingScreen = "LoadingScreen";
constexpr const char* kLoginCategory = "LoginManager";
constexpr const char* kMainCategory = "Main";
constexpr const char* kAnimationCategory = "Animation";
constexpr const char* kSlotPage = "SlotMachine";
constexpr const char* kTutorialCategory = "Tutorial";
constexpr const char* kTutorial = "Tutorial";
constexpr double kAwaitWait = 30;  // seconds `await` waits for an element
constexpr int kStatsFrames = 100;
constexpr int kDragSteps = 10;
constexpr double kFollowIdle = 60;     // seconds `follow` waits for the tutorial to show the next thing to tap
constexpr double kFollowSettle = 0.5;  // seconds after a tap before the next one
constexpr int kFollowRepeats = 40;     // taps on one spot within one step before `follow` gives up
constexpr const char* kHand = "TutorialHand";
constexpr const char* kHandAnchor = "HandAnchor";
constexpr const char* kOk = "TutorialOk";
constexpr const char* kRaceHand = "Mover/Hand";
constexpr const char* kRacePortrait = "Avatar";

double Number(const std::string& word, const char* what) {
    try {
        std::size_t used = 0;
        const double value = std::stod(word, &used);
        if (used == word.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    throw Driver::Failure(fmt::format("{} must be a number, not \"{}\"", what, word));
}

void Need(const ScriptLine& line, std::size_t words, const char* usage) {
    if (line.words.size() != words) throw Driver::Failure(fmt::format("usage: {}", usage));
}

template <class T>
double Median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? static_cast<double>(values[mid]) : (values[mid - 1] + values[mid]) / 2.0;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

bool Visible(const Node& node) {
    return node.ActiveInHierarchy() && !node.DestroyPending();
}

// Seconds since this process started, by the system's own count, so that the figure includes all that ran
// before the driver itself was made.
double SecondsSinceLaunch() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which stands in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long started = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) started = std::stoull(field);
    }
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - static_cast<double>(started) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

Driver::Driver(Target& target, Options options)
    : _target(target), _options(std::move(options)), _random(_options.seed) {
    Log::Captured().Subscribe(_scope, [this](const LogLine& line) {
        if (line.level == LogLevel::Error) _errors.push_back(line.text);
    });
}

bool Driver::Run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        try {
            Execute(line);
            CheckLog();
            CheckLabels();
        } catch (const std::exception& e) {
            std::cerr << "line " << line.number << ": " << line.text << "\n  failed: " << e.what() << "\n";
            std::cerr << "visible elements:\n" << Tree();
            const auto shot = _options.shotFolder / fmt::format("failure-line-{}.png", line.number);
            try {
                _target.SaveShot(shot);
                std::cerr << "screenshot: " << shot.string() << "\n";
            } catch (const std::exception& shotError) {
                std::cerr << "no screenshot: " << shotError.what() << "\n";
            }
            return false;
        }
    }
    return true;
}

void Driver::Execute(const ScriptLine& line) {
    const std::string& verb = line.words.front();
    const auto& w = line.words;
    if (verb == "tap") {
        Need(line, 2, "tap TARGET");
        Tap(w[1]);
    } else if (verb == "hold") {
        Need(line, 3, "hold TARGET SECONDS");
        Hold(w[1], Number(w[2], "SECONDS"));
    } else if (verb == "drag") {
        Need(line, 4, "drag TARGET DX DY");
        Drag(w[1], static_cast<float>(Number(w[2], "DX")), static_cast<float>(Number(w[3], "DY")));
    } else if (verb == "type") {
        Need(line, 2, "type TEXT");
        Type(w[1]);
    } else if (verb == "wait") {
        Need(line, 2, "wait SECONDS");
        Wait(Number(w[1], "SECONDS"));
    } else if (verb == "start") {
        if (w.size() > 2 || (w.size() == 2 && w[1] != "keep")) throw Failure("usage: start [keep]");
        Start(w.size() == 2);
    } else if (verb == "tapthrough") {
        Need(line, 3, "tapthrough CATEGORY/NAME TARGET");
        TapThrough(w[1], w[2]);
    } else if (verb == "await") {
        if (w.size() != 2 && !(w.size() == 3 && w[2] == "hidden")) throw Failure("usage: await CATEGORY/NAME [hidden]");
        Await(w[1], w.size() == 3);
    } else if (verb == "tap-at") {
        Need(line, 4, "tap-at TARGET FX FY");
        TapAt(w[1], {static_cast<float>(Number(w[2], "FX")), static_cast<float>(Number(w[3], "FY"))});
    } else if (verb == "await-node") {
        if (w.size() != 2 && !(w.size() == 3 && w[2] == "hidden")) throw Failure("usage: await-node TARGET [hidden]");
        AwaitNode(w[1], w.size() == 3);
    } else if (verb == "expect") {
        if (w.size() == 3) {
            ExpectText(w[1], w[2]);
        } else if (w.size() == 4) {
            ExpectState(w[1], w[2], w[3]);
        } else {
            throw Failure("usage: expect TARGET TEXT | expect KEY OP VALUE");
        }
    } else if (verb == "expect-node") {
        Need(line, 5, "expect-node TARGET scale|width|sprite OP VALUE");
        ExpectNode(w[1], w[2], w[3], w[4]);
    } else if (verb == "expect-apart") {
        Need(line, 3, "expect-apart TARGET GROUP");
        ExpectApart(w[1], w[2]);
    } else if (verb == "expect-error") {
        Need(line, 2, "expect-error TEXT");
        _expectedErrors.push_back(w[1]);
    } else if (verb == "shot") {
        Need(line, 2, "shot FILE.png");
        _target.SaveShot(_options.shotFolder / w[1]);
    } else if (verb == "tree") {
        Need(line, 1, "tree");
        std::cout << Tree() << std::flush;
    } else if (verb == "state") {
        Need(line, 1, "state");
        std::cout << _target.State().dump() << "\n" << std::flush;
    } else if (verb == "stats") {
        if (w.size() > 2) throw Failure("usage: stats [NAME]");
        Stats(w.size() == 2 ? w[1] : "");
    } else if (verb == "restart") {
        Need(line, 1, "restart");
        if (!_options.restart) throw Failure("this run cannot restart");
        CheckLog();
        _options.restart(line.number);
    } else if (verb == "server") {
        ServerSide* server = _target.Server();
        if (!server) throw Failure("this run has no server of its own to arrange");
        try {
            RunServerCommand({w.begin() + 1, w.end()}, *server);
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
    } else if (verb == "follow") {
        if (w.size() > 2) throw Failure("usage: follow [STEP | CATEGORY/NAME]");
        Follow(w.size() == 2 ? w[1] : "Final");
    } else if (verb == "monkey") {
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "rough"))
            throw Failure("usage: monkey N [rough]");
        Monkey(static_cast<int>(Number(w[1], "N")), w.size() == 3);
    } else if (verb == "dribble") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) throw Failure("usage: dribble on|off");
        TcpConnection::Dribble(w[1] == "on");
    } else if (verb == "garble") {
        Need(line, 2, "garble N");
        Garble(static_cast<int>(Number(w[1], "N")));
    } else if (verb == "recover") {
        Need(line, 1, "recover");
        Recover();
    } else if (verb == "play") {
        PlayGoal goal;
        try {
            goal = ParsePlay({w.begin() + 1, w.end()});
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
        Play(goal);
    } else if (verb == "expect-synced") {
        Need(line, 1, "expect-synced");
        ExpectSynced();
    } else {
        throw Failure(fmt::format("unknown command \"{}\"", verb));
    }
}

// --- Finding and hitting -----------------------------------------------------------------------------------------

Node* Driver::Resolve(const std::string& target) const {
    // "Name" or "Parent/Name": the last word names the node, the one before it its parent. A longer path names
    // the ancestors too ("PetShop/Panel/Close" is not the close of another window's panel); only when no node has
    // them all does the parent alone decide.
    if (Node* exact = ResolveIn(target, true)) return exact;
    return ResolveIn(target, false);
}

Node* Driver::ResolveIn(const std::string& target, bool wholePath) const {
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string parent = slash == std::string::npos ? std::string() : target.substr(0, slash);
    const auto parentMatches = [&parent, wholePath](const Node& node) {
        if (parent.empty()) return true;
        const Node* p = node.Parent();
        std::string_view rest = parent;
        for (;;) {
            if (!p) return false;
            const auto pslash = rest.rfind('/');
            const std::string_view word = pslash == std::string_view::npos ? rest : rest.substr(pslash + 1);
            if (p->Name() != word) return false;
            if (!wholePath || pslash == std::string_view::npos) return true;
            rest = rest.substr(0, pslash);
            p = p->Parent();
        }
    };
    Node* found = nullptr;
    Node* hidden = nullptr;
    Engine& engine = _target.GetEngine();
    const auto visit = [&](Node& node) {
        if (found) return false;
        if (node.Name() == name && parentMatches(node)) {
            if (Visible(node)) {
                found = &node;
                return false;
            }
            if (!hidden) hidden = &node;
        }
        return true;
    };
    for (const auto& scene : engine.Scenes()) {
        if (!scene->Active()) continue;
        for (const auto& root : scene->Roots()) root->Walk(visit);
    }
    return found ? found : hidden;
}

bool Driver::Hittable(const Node& node, Vec2* point) const {
    if (!Visible(node)) return false;
    const Vec2 centre = node.WorldRect().Center();
    Node* hit = _target.GetEngine().GetInput().HitTest(centre);
    if (!hit || !(hit == &node || hit->IsDescendantOf(node))) return false;
    if (point) *point = centre;
    return true;
}

Vec2 Driver::WaitHittable(const std::string& target, double seconds) {
    // A finger taps what stands still: the target must be hittable on two frames running, at the same place.
    const int frames = static_cast<int>(std::ceil(seconds * kFrameRate));
    std::optional<Vec2> previous;
    for (int i = 0;; ++i) {
        Vec2 point;
        Node* node = Resolve(target);
        if (node && Hittable(*node, &point)) {
            if (previous && glm::distance(*previous, point) < 0.5f) return point;
            previous = point;
        } else {
            previous.reset();
        }
        if (i >= frames) break;
        Frames(1);
    }
    Node* node = Resolve(target);
    if (!node) throw Failure(fmt::format("no node \"{}\"", target));
    if (!Visible(*node)) throw Failure(fmt::format("\"{}\" is not visible", target));
    if (previous) throw Failure(fmt::format("\"{}\" never stops moving", target));
    const Node* over = _target.GetEngine().GetInput().HitTest(node->WorldRect().Center());
    throw Failure(fmt::format("\"{}\" stays covered{}", target, over ? " by " + over->Path() : std::string()));
}

void Driver::Press(Vec2 canvas, bool down) {
    PointerEvent event;
    event.kind = down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    event.position = _target.GetEngine().GetScreen().CanvasToWindow(canvas);
    _target.GetEngine().GetInput().Feed(event);
}

void Driver::MovePointer(Vec2 canvas) {
    PointerEvent event;
    event.kind = PointerEvent::Kind::Move;
    event.position = _target.GetEngine().GetScreen().CanvasToWindow(canvas);
    _target.GetEngine().GetInput().Feed(event);
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _target.Step(kFrame);
        _longestStepMs = std::max(_longestStepMs, _target.LastStepMs());
    }
}

// --- Commands ----------------------------------------------------------------------------------------------------

void Driver::TapThrough(const std::string& element, const std::string& target) {
    const auto slash = element.find('/');
    if (slash == std::string::npos) throw Failure("usage: tapthrough CATEGORY/NAME TARGET");
    const std::string category = element.substr(0, slash);
    const std::string name = element.substr(slash + 1);
    const auto shown = [&] { return _target.GetEngine().GetUIElements().IsVisible(name, category); };
    const int frames = static_cast<int>(kAwaitWait * kFrameRate);
    for (int i = 0; i <= frames && shown(); ++i) {
        Node* node = Resolve(target);
        Vec2 point;
        if (node && Hittable(*node, &point)) {
            Press(point, true);
            Frames(1);
            Press(point, false);
            Frames(static_cast<int>(kTapThroughPause * kFrameRate));
        } else {
            Frames(1);
        }
    }
    if (shown()) throw Failure(fmt::format("{} still shows after {} s of taps on {}", element, kAwaitWait, target));
}

void Driver::Tap(const std::string& target) {
    const Vec2 point = WaitHittable(target, kHittableWait);
    Press(point, true);
    Frames(1);
    Press(point, false);
    Frames(1);
}

void Driver::Hold(const std::string& target, double seconds) {
    const Vec2 point = WaitHittable(target, kHittableWait);
    Press(point, true);
    Frames(std::max(1, static_cast<int>(std::lround(seconds * kFrameRate))));
    Press(point, false);
    Frames(1);
}

void Driver::Drag(const std::string& target, float dx, float dy) {
    const Vec2 from = WaitHittable(target, kHittableWait);
    Press(from, true);
    Frames(1);
    for (int i = 1; i <= kDragSteps; ++i) {
        MovePointer(from + Vec2{dx, dy} * (static_cast<float>(i) / kDragSteps));
        Frames(1);
    }
    Press(from + Vec2{dx, dy}, false);
    Frames(1);
}

void Driver::Type(const std::string& text) {
    KeyEvent event;
    event.text = text;
    _target.GetEngine().GetInput().Feed(event);
    Frames(1);
}

void Driver::Wait(double seconds) {
    if (seconds < 0) throw Failure("SECONDS must not be negative");
    Frames(static_cast<int>(std::lround(seconds * kFrameRate)));
}

void Driver::Start(bool keepOpeningWindows) {
    // Each opening window and the button a guest taps on it, in the order they can come.
    static constexpr std::pair<const char*, const char*> kAnswers[] = {{"FirstLogin", "FirstLogin/Body/Guest"},
                                                                       {"Welcome", "Welcome/Body/AuthGuest"},
                                                                       {"FbConnect", "FbConnect/Body/PlayAsGuest"},
                                                                       {"NoConnection", "NoConnection/Body/Retry"},
                                                                       {"FbConnectFail", "FbConnectFail/Panel/Close"}};
    UIElements& ui = _target.GetEngine().GetUIElements();
    const auto free = [&] {
        if (Resolve(kLoadingScreen)) return false;
        for (const UIElement* element : ui.All()) {
            if (element->category == kLoginCategory && ui.IsVisible(element->name, kLoginCategory)) return false;
        }
        return ui.IsVisible(kSlotPage, kMainCategory) || ui.IsVisible(kTutorial, kTutorialCategory);
    };
    const int frames = static_cast<int>(kStartWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        if (free()) {
            // The fade-in ends before the player's first tap.
            Frames(static_cast<int>(kFadeWait * kFrameRate));
            // A player can tap from here on: the launch counts to this frame, not to the closing of the windows
            // that open at the start, which the driver does at its own pace.
            _launchSeconds = SecondsSinceLaunch();
            // The windows the game opens at its start (the quest of the day, a tournament's rules, an offer) are
            // closed as a player closes them, until none has come for a while.
            const int quiet = static_cast<int>(kStartQuiet * kFrameRate);
            for (int still = 0, spent = 0; !keepOpeningWindows && still < quiet && spent < frames;
                 spent += kStartLook) {
                // A running tutorial leads on by itself: its hand or its OK shows.
                const Node* hand = Resolve(kHand);
                const Node* ok = Resolve(kOk);
                if ((hand && Visible(*hand)) || (ok && Visible(*ok))) break;
                if (TapDismissal()) {
                    still = 0;
                } else {
                    Frames(kStartLook);
                    // A subscriber's welcome flights run in the slot page's queue, and what waits behind them
                    // (the extra energy's chest) opens only once they have landed.
                    still = Animating() ? 0 : still + kStartLook;
                }
            }
            // Loading is not a frame of any page: the longest frame counts from the first tappable screen on.
            _longestStepMs = 0;
            _settledSeconds = SecondsSinceLaunch();
            return;
        }
        for (const auto& [window, button] : kAnswers) {
            if (!ui.IsVisible(window, kLoginCategory)) continue;
            Node* node = Resolve(button);
            Vec2 point;
            if (node && Hittable(*node, &point)) {
                Press(point, true);
                Frames(1);
                Press(point, false);
            }
        }
        Frames(1);
    }
    throw Failure(fmt::format("the game did not reach the slot page within {} s", kStartWait));
}

bool Driver::Animating() {
    UIElements& ui = _target.GetEngine().GetUIElements();
    const auto& all = ui.All();
    return std::any_of(all.begin(), all.end(), [&ui](const UIElement* element) {
        return element->category == kAnimationCategory && ui.IsVisible(element->name, element->category);
    });
}

void Driver::Follow(const std::string& step) {
    // Taps what a player following the tutorial taps: OK when it is offered, else where the hand points.
    const int idleFrames = static_cast<int>(kFollowIdle * kFrameRate);
    const int settle = static_cast<int>(kFollowSettle * kFrameRate);
    std::optional<Vec2> previous;
    std::string lastStep;
    std::optional<Vec2> lastTap;
    int repeats = 0;
    // A tap that changes nothing, again and again, is a tutorial that waits for something else.
    const auto tapped = [&](Vec2 at) {
        const std::string now = _target.State().value("tutorial", std::string());
        repeats = (now == lastStep && lastTap && glm::distance(*lastTap, at) < 1) ? repeats + 1 : 0;
        lastStep = now;
        lastTap = at;
        if (repeats >= kFollowRepeats) {
            throw Failure(
                fmt::format("{} taps at ({:.0f}, {:.0f}) changed nothing at \"{}\"", repeats, at.x, at.y, now));
        }
    };
    // A stop written CATEGORY/NAME is a UI element coming into view rather than a step name.
    const auto slash = step.find('/');
    const auto reached = [&](const nlohmann::json& state) {
        if (slash != std::string::npos) {
            return _target.GetEngine().GetUIElements().IsVisible(step.substr(slash + 1), step.substr(0, slash));
        }
        return state.value("tutorial", std::string()) == step || state.value("tutorialStep", std::string()) == step;
    };
    for (int idle = 0; idle <= idleFrames; ++idle) {
        const nlohmann::json state = _target.State();
        if (reached(state)) {
            Frames(settle);
            return;
        }
        Vec2 point;
        if (Node* ok = Resolve(kOk); ok && Hittable(*ok, &point)) {
            tapped(point);
            Press(point, true);
            Frames(1);
            Press(point, false);
            Frames(settle);
            idle = 0;
            previous.reset();
            continue;
        }
        Node* hand = Resolve(kHand);
        Node* anchor = Resolve(kHandAnchor);
        if (hand && anchor && Visible(*hand)) {
            // The hand points at the anchor; a finger waits for it to stand still there.
            const Vec2 tip = anchor->WorldPosition();
            const Node* hit = _target.GetEngine().GetInput().HitTest(tip);
            if (hit && previous && glm::distance(*previous, tip) < 0.5f) {
                tapped(tip);
                Press(tip, true);
                Frames(1);
                Press(tip, false);
                Frames(settle);
                idle = 0;
                previous.reset();
                continue;
            }
            previous = tip;
        } else if (Node* lane = Resolve(kRaceHand); lane && Visible(*lane)) {
            // The race track points with a hand of its own, over the rival's portrait.
            Node* portrait = lane->Parent() ? lane->Parent()->FindChild(kRacePortrait) : nullptr;
            if (portrait && Hittable(*portrait, &point)) {
                tapped(point);
                Press(point, true);
                Frames(1);
                Press(point, false);
                Frames(settle);
                idle = 0;
            }
            previous.reset();
        } else {
            previous.reset();
        }
        Frames(1);
    }
    throw Failure(fmt::format("the tutorial showed nothing to tap for {} s before \"{}\" (it is at \"{}\")",
                              kFollowIdle, step, _target.State().value("tutorial", std::string())));
}

void Driver::Await(const std::string& element, bool hidden) {
    const auto slash = element.find('/');
    if (slash == std::string::npos) throw Failure("usage: await CATEGORY/NAME [hidden]");
    const std::string category = element.substr(0, slash);
    const std::string name = element.substr(slash + 1);
    const int frames = static_cast<int>(kAwaitWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        if (_target.GetEngine().GetUIElements().IsVisible(name, category) != hidden) return;
        Frames(1);
    }
    throw Failure(fmt::format("{} did not {} within {} s", element, hidden ? "hide" : "show", kAwaitWait));
}

void Driver::TapAt(const std::string& target, Vec2 at) {
    if (at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) throw Failure("FX and FY must be from 0 to 1");
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    std::optional<Rect> previous;
    for (int i = 0; i <= frames; ++i) {
        Node* node = Resolve(target);
        if (node && Visible(*node)) {
            const Rect r = node->WorldRect();
            if (previous && glm::distance(previous->Center(), r.Center()) < 0.5f) {
                const Vec2 point{r.x + r.width * at.x, r.y + r.height * at.y};
                Press(point, true);
                Frames(1);
                Press(point, false);
                Frames(1);
                return;
            }
            previous = r;
        } else {
            previous.reset();
        }
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" {}", target, previous ? "never stops moving" : "does not show"));
}

void Driver::AwaitNode(const std::string& target, bool hidden) {
    const int frames = static_cast<int>(kAwaitWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        const Node* node = Resolve(target);
        if ((node && Visible(*node)) != hidden) return;
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" did not {} within {} s", target, hidden ? "go" : "show", kAwaitWait));
}

void Driver::ExpectText(const std::string& target, const std::string& text) {
    std::string shown;
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        if (Node* node = Resolve(target); node && Visible(*node)) {
            shown = _target.TextOf(*node);
            if (shown == text) return;
        }
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" shows \"{}\", not \"{}\"", target, shown, text));
}

void Driver::ExpectNode(const std::string& target, const std::string& key, const std::string& op,
                        const std::string& value) {
    if (key != "scale" && key != "width" && key != "sprite")
        throw Failure(fmt::format("KEY must be scale, width or sprite, not \"{}\"", key));
    if (op != "==" && op != "<" && op != ">") throw Failure(fmt::format("OP must be ==, < or >, not \"{}\"", op));
    if (key == "sprite" && op != "==") throw Failure("a sprite is a name; only == compares it");
    const double wanted = key == "sprite" ? 0 : Number(value, "VALUE");
    std::string seen = "nothing";
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        if (const Node* node = Resolve(target); node && Visible(*node)) {
            if (key == "sprite") {
                const Image* image = node->Get<Image>();
                seen = image && image->sprite ? image->sprite->name : std::string("no sprite");
                if (seen == value) return;
            } else {
                const double a = key == "scale" ? node->Scale().x : node->Size().x;
                seen = fmt::format("{:.3f}", a);
                // Two places are enough for a size or a scale measured on screen.
                const double r = std::round(a * 100) / 100;
                if (op == "==" ? r == wanted : op == "<" ? a < wanted : a > wanted) return;
            }
        }
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" has {} {}, not {} {}", target, key, seen, op, value));
}

void Driver::ExpectApart(const std::string& target, const std::string& group) {
    const Node* node = Resolve(target);
    const Node* members = Resolve(group);
    if (!node || !Visible(*node)) throw Failure(fmt::format("\"{}\" is not shown", target));
    if (!members) throw Failure(fmt::format("there is no \"{}\"", group));
    const Rect own = node->WorldRect();
    for (const auto& member : members->Children()) {
        if (!Visible(*member)) continue;
        const Rect other = member->WorldRect();
        // Touching edges are apart; a part of a unit over is not.
        const bool meet = other.x < own.Right() - 1 && own.x < other.Right() - 1 && other.y < own.Top() - 1 &&
                          own.y < other.Top() - 1;
        if (meet) {
            throw Failure(fmt::format(
                "\"{}\" [{:.0f},{:.0f} {:.0f}x{:.0f}] stands on \"{}\" [{:.0f},{:.0f} {:.0f}x{:.0f}]", member->Name(),
                other.x, other.y, other.width, other.height, target, own.x, own.y, own.width, own.height));
        }
    }
}

void Driver::ExpectState(const std::string& key, const std::string& op, const std::string& value) {
    const nlohmann::json state = _target.State();
    if (!state.contains(key)) throw Failure(fmt::format("state has no key \"{}\"; it has {}", key, state.dump()));
    const nlohmann::json& actual = state[key];
    bool ok = false;
    if (actual.is_number()) {
        const double a = actual.get<double>();
        const double v = Number(value, "VALUE");
        ok = op == "==" ? a == v : op == "<" ? a < v : op == ">" ? a > v : false;
    } else {
        const std::string a = actual.is_string() ? actual.get<std::string>() : actual.dump();
        if (op != "==") throw Failure(fmt::format("\"{}\" is not a number; only == compares it", key));
        ok = a == value;
    }
    if (op != "==" && op != "<" && op != ">") throw Failure(fmt::format("OP must be ==, < or >, not \"{}\"", op));
    if (!ok) throw Failure(fmt::format("state {} is {}, expected {} {}", key, actual.dump(), op, value));
}

void Driver::Stats(const std::string& name) {
    Engine& engine = _target.GetEngine();
    std::vector<double> update, frame;
    std::vector<int> calls;
    std::vector<std::uint64_t> allocations;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kStatsFrames; ++i) {
        const std::uint64_t before = sr::test::Allocations();
        _target.Step(kFrame);
        const std::uint64_t made = sr::test::Allocations() - before;
        const auto t0 = Clock::now();
        _target.Draw();
        _target.Finish();
        const double draw = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        allocations.push_back(made);
        update.push_back(_target.LastStepMs());
        frame.push_back(_target.LastStepMs() + draw);
        calls.push_back(_target.DrawCalls());
    }
    nlohmann::json stats = {
        {"update_ms", Median(update)},
        {"update_p99_ms", Percentile(update, 0.99)},
        {"frame_ms", Median(frame)},
        {"draw_calls", Median(calls)},
        {"allocations", Median(allocations)},
        {"longest_ms", _longestStepMs},
        {"nodes", engine.NodeCount()},
        {"subscriptions", Subscription::LiveCount()},
        {"rss_mb", std::round(ResidentMegabytes() * 10) / 10},
    };
    if (_launchSeconds > 0) stats["launch_s"] = std::round(_launchSeconds * 1000) / 1000;
    if (_settledSeconds > 0) stats["settled_s"] = std::round(_settledSeconds * 1000) / 1000;
    if (!name.empty()) stats["name"] = name;
    // The longest frame counts from here on again, so the next figures tell of what the script did next.
    _longestStepMs = 0;
    std::cout << stats.dump() << "\n" << std::flush;
}

// --- Reports -----------------------------------------------------------------------------------------------------

void Driver::CheckLog() {
    for (const std::string& error : _errors) {
        auto expected = std::find_if(_expectedErrors.begin(), _expectedErrors.end(), [&error](const std::string& text) {
            return error.find(text) != std::string::npos;
        });
        if (expected == _expectedErrors.end()) {
            // The message is built before the list that holds the text is cleared.
            Failure failure("the game logged an error: " + error);
            _errors.clear();
            throw failure;
        }
        _expectedErrors.erase(expected);
    }
    _errors.clear();
}

void Driver::CheckLabels() const {
    std::vector<std::string> overflowing;
    const auto visit = [&overflowing](Node& node) {
        if (!Visible(node) || node.Alpha() <= 0) return false;
        const Label* label = node.Get<Label>();
        if (label && label->Enabled() && !label->Text().empty() && !label->Layout().fits) {
            const Vec2 box = node.Size();
            overflowing.push_back(fmt::format("{} \"{}\" in {:.0f}x{:.0f}", node.Path(), label->Text(), box.x, box.y));
        }
        return true;
    };
    Engine& engine = _target.GetEngine();
    for (const auto& scene : engine.Scenes()) {
        if (scene->Active()) {
            for (const auto& root : scene->Roots()) root->Walk(visit);
        }
    }
    if (overflowing.empty()) return;
    std::string message = "text overflows its label even at the smallest size:";
    for (const std::string& one : overflowing) message += "\n    " + one;
    throw Failure(message);
}

std::string Driver::Tree() const {
    std::ostringstream out;
    const auto visit = [this, &out](Node& node) {
        if (!Visible(node)) return false;
        if (!node.Name().empty()) {
            const Rect r = node.WorldRect();
            out << fmt::format("{} [{:.0f},{:.0f} {:.0f}x{:.0f}]", node.Path(), r.x, r.y, r.width, r.height);
            if (const std::string text = _target.TextOf(node); !text.empty()) out << " \"" << text << "\"";
            out << "\n";
        }
        return true;
    };
    Engine& engine = _target.GetEngine();
    for (const auto& scene : engine.Scenes()) {
        if (scene->Active()) {
            for (const auto& root : scene->Roots()) root->Walk(visit);
        }
    }
    return out.str();
}

}  // namespace sr::drive
