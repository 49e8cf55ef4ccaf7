// The driver's way into the game (the sign-in windows and the windows that open at the start) and its way through
// the tutorial, tapping what a player following it taps.

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <unistd.h>

#include "driver.h"
#include "driver_tuning.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_element.h"

namespace sr::drive {

namespace {

constexpr double kStartWait = 60;  // seconds of game time the opening windows may take
constexpr double kFadeWait = 0.5;
constexpr double kStartQuiet = 5;  // seconds without an opening window before the start is done
constexpr int kStartLook = 5;      // frames between looks for one
constexpr const char* kLoadingScreen = "LoadingScreen";
constexpr const char* kLoginCategory = "LoginManager";
constexpr const char* kMainCategory = "Main";
constexpr const char* kAnimationCategory = "Animation";
constexpr const char* kTutorialCategory = "Tutorial";
constexpr const char* kTutorial = "Tutorial";
constexpr double kFollowIdle = 60;     // seconds `follow` waits for the tutorial to show the next thing to tap
constexpr double kFollowSettle = 0.5;  // seconds after a tap before the next one
constexpr int kFollowRepeats = 40;     // taps on one spot within one step before `follow` gives up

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
    const auto tap = [&](Vec2 at) {
        const std::string now = _target.State().value("tutorial", std::string());
        repeats = (now == lastStep && lastTap && glm::distance(*lastTap, at) < 1) ? repeats + 1 : 0;
        lastStep = now;
        lastTap = at;
        if (repeats >= kFollowRepeats) {
            throw Failure(
                fmt::format("{} taps at ({:.0f}, {:.0f}) changed nothing at \"{}\"", repeats, at.x, at.y, now));
        }
        Press(at, true);
        Frames(1);
        Press(at, false);
        Frames(settle);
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
            tap(point);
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
                tap(tip);
                idle = 0;
                previous.reset();
                continue;
            }
            previous = tip;
        } else if (Node* lane = Resolve(kRaceHand); lane && Visible(*lane)) {
            // The race track points with a hand of its own, over the rival's portrait.
            Node* portrait = lane->Parent() ? lane->Parent()->FindChild(kRacePortrait) : nullptr;
            if (portrait && Hittable(*portrait, &point)) {
                tap(point);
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

}  // namespace sr::drive
