#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "engine/scene/time.h"

namespace sr {

/// A handle to one pending call; `Cancel` is safe at any time, also after the call ran or its owner ended.
class TimerHandle {
public:
    TimerHandle() = default;
    void Cancel();
    [[nodiscard]] bool Pending() const;

private:
    friend class Timers;
    struct State;
    explicit TimerHandle(std::weak_ptr<State> state) : _state(std::move(state)) {}
    std::weak_ptr<State> _state;
};

/// Delayed and repeating calls, each bound to an owner and ending with it. Calls run on the main thread during the
/// frame, after the components' frame hooks, in the order they fall due. A call made for a delay of 0 runs on the
/// next frame. Calls go on while their component's node is inactive; they end only with the owner or a cancel.
/// An exception from a call is reported and the other calls still run.
class Timers {
public:
    Timers() = default;
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    TimerHandle After(Owner& owner, std::string name, Seconds delay, std::function<void()> call);
    TimerHandle Every(Owner& owner, std::string name, Seconds delay, Seconds period, std::function<void()> call);
    TimerHandle AfterRealtime(Owner& owner, std::string name, Seconds delay, std::function<void()> call);
    TimerHandle EveryFrames(Owner& owner, int frames, std::function<void()> call);

    void Cancel(const Owner& owner, std::string_view name);
    void CancelAll(const Owner& owner);
    [[nodiscard]] bool Pending(const Owner& owner, std::string_view name) const;
    [[nodiscard]] std::size_t Count() const;

    /// Runs what is due at these clocks; the engine calls it once a frame.
    void Run(const FrameClock& clock);

private:
    using State = TimerHandle::State;
    TimerHandle Add(Owner& owner, std::shared_ptr<State> state);
    std::vector<std::shared_ptr<State>> _timers;
    std::vector<std::shared_ptr<State>> _due;  // reused each frame
    Seconds _now{0};
    Seconds _realNow{0};
    std::uint64_t _frame = 0;
    std::uint64_t _sequence = 0;
};

struct TimerHandle::State {
    Owner* owner = nullptr;
    std::size_t ticket = 0;
    std::string name;
    std::function<void()> call;
    Seconds due{0};
    Seconds period{0};
    bool repeat = false;
    bool realtime = false;
    int everyFrames = 0;
    std::uint64_t nextFrame = 0;
    std::uint64_t sequence = 0;
    bool done = false;
};

}  // namespace sr
