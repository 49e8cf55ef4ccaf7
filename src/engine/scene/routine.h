#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/lifetime.h"
#include "base/reactive.h"
#include "engine/scene/time.h"

namespace sr {

class Routines;
namespace detail {
struct NestedWait;
}

/// A timed sequence: a C++20 coroutine run by its owner (`Component::Run`), which ends it when the owner ends.
/// Its first step runs inside the `Run` call, up to the first `co_await`. Write routines as member or free
/// functions taking their parameters by value: a coroutine keeps references and lambda captures only as
/// pointers into the caller's stack, which is gone at the first wait. Never write a capturing lambda as one.
///
/// ```
/// Routine Toast::Announce(std::string who) {
///     co_await Until(Slot::Blocked, false);
///     _label->SetText(who);
///     co_await Wait(3s);
/// }
/// ```
class Routine {
public:
    struct State;
    struct promise_type {
        std::shared_ptr<State> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Lets one routine wait for another to finish; the inner one runs under the same owner.
    detail::NestedWait operator co_await() && noexcept;

private:
    friend class Routines;
    friend struct detail::NestedWait;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }
    Handle _handle;
};

/// What a routine is waiting for, and who runs it. Kept by the scheduler; handles see it weakly.
struct Routine::State {
    enum class Wait : std::uint8_t { Running, Time, Frame, FixedStep, EndOfFrame, Signal, Done };
    std::coroutine_handle<> handle;
    Owner* owner = nullptr;
    Routines* scheduler = nullptr;
    std::weak_ptr<const bool> ownerAlive;
    std::size_t ticket = 0;
    std::string place;
    Wait wait = Wait::Running;
    Seconds due{0};
    std::uint64_t frame = 0;
    bool stopped = false;
    bool resuming = false;
    Subscription signal;           // a reactive value being waited on
    std::shared_ptr<State> child;  // a routine this one waits for
    std::weak_ptr<State> parent;   // the routine waiting for this one
};

/// A handle to a running routine, to stop it or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    void Stop();
    [[nodiscard]] bool Running() const;

private:
    friend class Routines;
    friend struct detail::NestedWait;
    explicit RoutineHandle(std::weak_ptr<Routine::State> state) : _state(std::move(state)) {}
    std::weak_ptr<Routine::State> _state;
};

/// The scheduler of every routine. The engine resumes waits at their moment of the frame: fixed-step waits after
/// each fixed step, time and frame waits after the frame hooks.
class Routines {
public:
    Routines() = default;
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    /// Runs `routine` up to its first wait under `owner`. `place` names it in fault reports.
    RoutineHandle Start(Owner& owner, Routine routine, std::string place);
    void StopAll(const Owner& owner);
    void StopAllRoutines();
    [[nodiscard]] std::size_t Count() const;

    void RunFixedStep(const FrameClock& clock);
    void RunFrame(const FrameClock& clock);
    void RunEndOfFrame(const FrameClock& clock);

    /// Stops and frees one routine; safe while it runs (it is freed at its next suspension).
    static void Stop(const std::shared_ptr<Routine::State>& state);
    /// Resumes a suspended routine now.
    static void Resume(const std::shared_ptr<Routine::State>& state);

private:
    enum class Moment { FixedStep, Frame, EndOfFrame };
    void RunWaiting(const FrameClock& clock, Moment moment);
    std::vector<std::shared_ptr<Routine::State>> _routines;
    std::vector<std::shared_ptr<Routine::State>> _due;
};

namespace detail {

/// The routine being run, for awaiters that need its state.
struct RoutineAwaiter {
    std::shared_ptr<Routine::State> state;
    template <class P>
    void Remember(std::coroutine_handle<P> handle) {
        state = handle.promise().state;
    }
};

struct TimedWait : RoutineAwaiter {
    Routine::State::Wait kind;
    Seconds delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Waits `delay` of game time; a wait of 0 resumes on the next frame.
inline detail::TimedWait Wait(Seconds delay) {
    return {{}, Routine::State::Wait::Time, delay};
}
/// Resumes on the next frame, after the frame hooks.
inline detail::TimedWait NextFrame() {
    return {{}, Routine::State::Wait::Frame, Seconds{0}};
}
/// Resumes at the end of this frame, after the late frame hooks.
inline detail::TimedWait EndOfFrame() {
    return {{}, Routine::State::Wait::EndOfFrame, Seconds{0}};
}
/// Resumes after the next fixed step.
inline detail::TimedWait FixedStep() {
    return {{}, Routine::State::Wait::FixedStep, Seconds{0}};
}

/// Waits until `value` holds `wanted`; goes on at once when it already does. Resumes inside the change.
template <class T>
auto Until(const Reactive<T>& value, T wanted) {
    struct Awaiter : detail::RoutineAwaiter {
        const Reactive<T>* value;
        T wanted;
        bool await_ready() const { return value->HasValue() && SameValue<T>{}(value->Get(), wanted); }
        void await_suspend(Routine::Handle handle) {
            Remember(handle);
            state->wait = Routine::State::Wait::Signal;
            std::weak_ptr<Routine::State> weak = state;
            state->signal = value->SubscribeChanges(*state->owner, [weak, w = wanted](const T& now) {
                auto s = weak.lock();
                if (!s || s->wait != Routine::State::Wait::Signal || !SameValue<T>{}(now, w)) return;
                s->signal.Dispose();
                Routines::Resume(s);
            });
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{{}, &value, std::move(wanted)};
}

/// Waits until `condition` holds, testing it once a frame after the frame hooks.
Routine WaitUntil(std::function<bool()> condition);

namespace detail {
struct NestedWait : RoutineAwaiter {
    Routine::Handle inner;
    bool await_ready() const noexcept { return !inner; }
    bool await_suspend(Routine::Handle outer);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::NestedWait Routine::operator co_await() && noexcept {
    return detail::NestedWait{{}, Release()};
}

}  // namespace sr
