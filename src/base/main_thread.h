#pragma once

#include <cstdint>
#include <functional>

#include "base/clock.h"
#include "base/event.h"

namespace sr {

/// Which clock a timer follows: game time stops with a time scale of 0, unscaled time does not.
enum class TimeKind { Game, Unscaled };

/// The main thread's task queue and timers. Other threads hand work to the main thread through `Post`; the frame
/// loop calls `RunDue` once a frame, after stepping the clock, and everything here runs inside that call. Nothing
/// ever runs inside the call that posted or armed it. A task or timer that throws is logged and the rest go on.
class MainThread {
public:
    /// Thread-safe. Runs `task` in the next `RunDue`.
    static void Post(std::function<void()> task);
    /// Main thread only. As above, unless `owner` ends first.
    static Subscription Post(Owner& owner, std::function<void()> task);

    /// Main thread only. One call `delay` from now; a zero delay runs in the next `RunDue`.
    static Subscription After(Owner& owner, Seconds delay, std::function<void()> call, TimeKind kind = TimeKind::Game);
    /// Main thread only. Calls every `period`, the first one period from now; ticks missed by a long frame are
    /// made up in that frame, up to a limit.
    static Subscription Every(Owner& owner, Seconds period, std::function<void()> call, TimeKind kind = TimeKind::Game);
    /// Main thread only. Calls every `frames` frames, the first `frames` frames from now.
    static Subscription EveryFrames(Owner& owner, int frames, std::function<void()> call);

    /// Runs the tasks posted before this call (one posted by them waits for the next call), then every timer due
    /// by the clock's current time, in order of due time.
    static void RunDue();

    /// Tasks waiting and timers armed.
    [[nodiscard]] static std::size_t PendingCount();
};

}  // namespace sr
