/*
 * Runs coroutines step by step. Start takes the frame out of a Routine, ties it to an owner and
 * runs the first step; an await then records in the shared State what the routine waits for, and
 * the passes of the frame loop resume the states whose wait is over. The State can outlive the
 * coroutine frame, so handles and parents check it through weak pointers. Once started, a frame is
 * destroyed through Stop, after a normal end too.
 */
#include "engine/scene/routine.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fault.h"
#include "engine/scene/time.h"

namespace sr {

using WaitKind = Routine::State::Wait;

namespace {

// Frame times are sums of doubles; a wait ending at 0.5 s ends on the frame that reaches 0.49999999.
constexpr Seconds kSlack{1e-7};

}  // namespace

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<State>();
    auto handle = Handle::from_promise(*this);
    state->handle = handle;
    return Routine(handle);
}

// An exception ends this routine alone: control goes on to the final suspend, so a waiting parent
// resumes as it would after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    Faults::ReportCurrent("routine of " + (state ? state->place : std::string("nothing")));
}

void Routine::promise_type::Final::await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
    // The frame stays suspended here; the scheduler frees it after the resume that got here returns.
    std::shared_ptr<State> state = handle.promise().state;
    state->wait = WaitKind::Done;
    if (auto parent = state->parent.lock()) {
        parent->child.reset();
        // With frame 0 the parent is due at the next frame pass, without the extra frame that
        // NextFrame would impose by recording the current number.
        if (parent->wait == WaitKind::Signal && !parent->stopped) parent->wait = WaitKind::Frame, parent->frame = 0;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void RoutineHandle::Stop() {
    if (auto state = _state.lock()) Routines::Stop(state);
}

bool RoutineHandle::Running() const {
    auto state = _state.lock();
    return state && !state->stopped && state->wait != WaitKind::Done;
}

Routines::~Routines() {
    StopAllRoutines();
}

void Routines::StopAllRoutines() {
    auto all = std::move(_routines);
    for (auto& r : all) Stop(r);
}

RoutineHandle Routines::Start(Owner& owner, Routine routine, std::string place) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::shared_ptr<Routine::State> state = handle.promise().state;
    state->owner = &owner;
    state->scheduler = this;
    state->ownerAlive = owner.AliveFlag();
    state->place = std::move(place);
    // Weak, so the callback bound to the owner does not keep a finished routine's state alive.
    std::weak_ptr<Routine::State> weak = state;
    state->ticket = owner.Bind([weak] {
        if (auto s = weak.lock()) {
            // With the owner cleared, Stop skips Forget while the owner is running this callback.
            s->owner = nullptr;
            Stop(s);
        }
    });
    _routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Routines::Stop(const std::shared_ptr<Routine::State>& state) {
    if (state->stopped) return;
    state->stopped = true;
    state->signal.Dispose();
    if (state->child) Stop(state->child);
    if (state->owner) {
        auto alive = state->ownerAlive.lock();
        if (alive && *alive) std::exchange(state->owner, nullptr)->Forget(state->ticket);
        state->owner = nullptr;
    }
    // A routine stopped from its own body is freed when that resume returns.
    if (!state->resuming && state->handle) std::exchange(state->handle, {}).destroy();
}

void Routines::Resume(const std::shared_ptr<Routine::State>& state) {
    if (state->stopped || !state->handle || state->resuming) return;
    // The caller's reference may be a list slot that moves when the step starts another routine;
    // this copy keeps the state valid throughout.
    std::shared_ptr<Routine::State> keep = state;
    keep->wait = WaitKind::Running;
    keep->resuming = true;
    keep->handle.resume();
    keep->resuming = false;
    if (keep->wait == WaitKind::Done || keep->stopped) {
        // Stop returns early on a stopped routine, and a stop from within the body left the frame
        // in place because resuming was set. Clearing the flag makes this second call destroy it.
        keep->stopped = false;  // let Stop free the frame now
        Stop(keep);
        keep->wait = WaitKind::Done;
    }
}

void Routines::StopAll(const Owner& owner) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto& r = _routines[i];
        if (r->owner == &owner && !r->stopped) Stop(std::shared_ptr<Routine::State>(r));
    }
}

std::size_t Routines::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& r) { return !r->stopped && r->handle; }));
}

void Routines::RunFixedStep(const FrameClock& clock) {
    RunWaiting(clock, Moment::FixedStep);
}

void Routines::RunFrame(const FrameClock& clock) {
    RunWaiting(clock, Moment::Frame);
}

void Routines::RunEndOfFrame(const FrameClock& clock) {
    RunWaiting(clock, Moment::EndOfFrame);
}

void Routines::RunWaiting(const FrameClock& clock, Moment moment) {
    const bool fixedStep = moment == Moment::FixedStep;
    if (moment == Moment::EndOfFrame) {
        _due.clear();
        for (auto& r : _routines)
            if (!r->stopped && r->handle && r->wait == WaitKind::EndOfFrame) _due.push_back(r);
        for (auto& r : _due) Resume(r);
        _due.clear();
        return;
    }
    // Due routines are gathered before the first is resumed: a step may start others and grow
    // _routines, and one that waits again must not run twice in this pass.
    _due.clear();
    for (auto& r : _routines) {
        if (r->stopped || !r->handle) continue;
        bool due = false;
        switch (r->wait) {
            case WaitKind::FixedStep: due = fixedStep; break;
            case WaitKind::Frame: due = !fixedStep && r->frame < clock.frame; break;
            // A 0.5 s wait begun at 2.0 s is due at 2.5; a frame at 2.49999999 s ends it, as the
            // slack lifts that to 2.50000009. The frame test keeps a wait of 0 from ending in the
            // frame it began.
            case WaitKind::Time: due = !fixedStep && r->frame < clock.frame && r->due <= clock.time + kSlack; break;
            default: break;
        }
        if (due) _due.push_back(r);
    }
    for (auto& r : _due) Resume(r);
    _due.clear();
    std::erase_if(_routines, [](const auto& r) { return r->stopped || !r->handle; });
}

namespace detail {

void TimedWait::await_suspend(Routine::Handle handle) {
    Remember(handle);
    const FrameClock& clock = Time::Clock();
    state->wait = kind;
    state->frame = clock.frame;
    if (kind == Routine::State::Wait::Time) state->due = clock.time + delay;
}

bool NestedWait::await_suspend(Routine::Handle outer) {
    Remember(outer);
    std::shared_ptr<Routine::State> innerState = inner.promise().state;
    Owner* owner = state->owner;
    if (!owner || !state->scheduler) return false;
    // The wait and the parent link are set before Start, because the inner routine may finish
    // inside that call and its final suspend reads both.
    state->wait = Routine::State::Wait::Signal;
    state->child = innerState;
    innerState->parent = state;
    state->scheduler->Start(*owner, Routine(std::exchange(inner, {})), state->place);
    if (innerState->wait != Routine::State::Wait::Done) return true;
    // The inner routine ended in its first step: go straight on.
    state->child.reset();
    state->wait = Routine::State::Wait::Running;
    return false;
}

}  // namespace detail

// The condition is tested before the first wait, so when it already holds the awaiting routine
// goes on at once.
Routine WaitUntil(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

}  // namespace sr
