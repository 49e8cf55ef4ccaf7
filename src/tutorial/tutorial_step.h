#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/event.h"
#include "base/reactive.h"
#include "config/records/game_enums.h"
#include "engine/scene/time.h"

namespace sr {

class TutorialController;

/// One step of the guided tutorial: a little sequence of sub-steps, each showing something on the overlay and
/// waiting for what the player does. `NextStep` runs the sub-step `substep` names and moves the counter on; an
/// index without a sub-step does nothing. `ExitStep` abandons the step: its pending waits still clean up after
/// themselves when they fire but no longer report or advance (each step says where it differs).
///
/// Every wait holds its step alive until it fires or the controller ends, so a step that the controller has
/// dropped or replaced can still finish its handler safely. A wait fires once.
class ITutorialStep : public std::enable_shared_from_this<ITutorialStep> {
public:
    virtual ~ITutorialStep() = default;

    virtual void InitializeStep() {}
    void NextStep() { RunSubstep(substep++); }
    virtual void ExitStep() { exit = true; }

    int substep = 0;
    bool exit = false;
    int _analystStep = 0;

protected:
    virtual void RunSubstep(int index) = 0;

    [[nodiscard]] static TutorialController& Tc();

    /// Reports a moment of the step: "Step_id" is the step number, a point and `index`.
    void Report(int index, const std::string& serverId) const;
    /// Ends the step by starting the one the server names now (it has moved on by the time this step ends).
    static void HandOnToServerStep();

    /// Waits for the first raise of `event` whose arguments `match` accepts, then runs `then`.
    template <class... A, class Match, class Then>
    void WaitEvent(const Event<A...>& event, Match match, Then then) {
        auto shot = std::make_shared<Shot>();
        auto self = shared_from_this();
        shot->sub = event.Subscribe(Owner(), [shot, self, match, then](const A&... args) {
            if (shot->done || !match(args...)) return;
            shot->done = true;
            shot->sub.Dispose();
            then();
        });
        if (shot->done) shot->sub.Dispose();
    }
    template <class... A, class Then>
    void WaitEvent(const Event<A...>& event, Then then) {
        WaitEvent(
            event, [](const A&...) { return true; }, std::move(then));
    }

    /// Waits for the first value of `value` that `match` accepts; the current one counts.
    template <class T, class Match, class Then>
    void WaitValue(const Reactive<T>& value, Match match, Then then) {
        auto shot = std::make_shared<Shot>();
        auto self = shared_from_this();
        shot->sub = value.Subscribe(Owner(), [shot, self, match, then](const T& v) {
            if (shot->done || !match(v)) return;
            shot->done = true;
            shot->sub.Dispose();
            then();
        });
        if (shot->done) shot->sub.Dispose();
    }

    /// Waits until an element whose name `match` accepts is shown (or hidden).
    void WaitShown(std::function<bool(const std::string&)> match, std::function<void()> then);
    void WaitShown(const std::string& name, std::function<void()> then);
    void WaitHidden(std::function<bool(const std::string&)> match, std::function<void()> then);
    void WaitHidden(const std::string& name, std::function<void()> then);
    /// Waits for the next press of the bubble's OK.
    void WaitOk(std::function<void()> then);
    /// Waits for the next spin whose result is of `type`; spins of other kinds are ignored.
    void WaitSpinResult(SlotType type, std::function<void()> then);
    /// Runs `then` after `delay` of game time, unless the controller ends first.
    void After(Seconds delay, std::function<void()> then);

private:
    struct Shot {
        Subscription sub;
        bool done = false;
    };
    [[nodiscard]] static sr::Owner& Owner();
};

}  // namespace sr
