/*
 * Keeps delayed and repeating calls as shared records that end with their owner. The adding
 * methods fill a record and pass it to `Add`, which ties it to the owner and returns a weak
 * handle. `Run` collects the records due on this frame, sorts them and makes the calls. Cancelling
 * marks a record done and drops its function but leaves it in `_timers` until the end of `Run`, so
 * a call may cancel or add timers while others run.
 */
#include "engine/scene/timers.h"

#include <algorithm>
#include <utility>

#include "engine/scene/fault.h"

namespace sr {

namespace {

// A repeating call that fell far behind (a long frame) catches up at most this many times in one frame.
constexpr int kMostCatchUpCalls = 8;
// Frame times are sums of doubles; a call due at 0.5 s runs on the frame that reaches 0.49999999.
constexpr Seconds kSlack{1e-7};

}  // namespace

void TimerHandle::Cancel() {
    auto state = _state.lock();
    if (!state || state->done) return;
    state->done = true;
    state->call = nullptr;
    if (state->owner) std::exchange(state->owner, nullptr)->Forget(state->ticket);
}

bool TimerHandle::Pending() const {
    auto state = _state.lock();
    return state && !state->done;
}

// Cancelling removes the bindings from owners that outlive this object.
Timers::~Timers() {
    for (auto& t : _timers) TimerHandle(t).Cancel();
}

TimerHandle Timers::Add(Owner& owner, std::shared_ptr<State> state) {
    state->owner = &owner;
    state->sequence = _sequence++;
    // The binding holds the record weakly, so an owner does not keep a finished call alive.
    std::weak_ptr<State> weak = state;
    state->ticket = owner.Bind([weak] {
        if (auto s = weak.lock()) {
            s->owner = nullptr;  // the owner is ending: it forgets the binding itself
            s->done = true;
            s->call = nullptr;
        }
    });
    TimerHandle handle(state);
    _timers.push_back(std::move(state));
    return handle;
}

TimerHandle Timers::After(Owner& owner, std::string name, Seconds delay, std::function<void()> call) {
    auto state = std::make_shared<State>();
    state->name = std::move(name);
    state->call = std::move(call);
    state->due = Time::Clock().time + std::max(delay, Seconds{0});
    // Holds the call back even if `Run` has yet to come in this frame. A negative delay counts as
    // 0.
    state->nextFrame = Time::Clock().frame + 1;
    return Add(owner, std::move(state));
}

TimerHandle Timers::Every(Owner& owner, std::string name, Seconds delay, Seconds period, std::function<void()> call) {
    auto state = std::make_shared<State>();
    state->name = std::move(name);
    state->call = std::move(call);
    state->due = Time::Clock().time + std::max(delay, Seconds{0});
    state->period = std::max(period, Seconds{0});
    state->repeat = true;
    state->nextFrame = Time::Clock().frame + 1;
    return Add(owner, std::move(state));
}

TimerHandle Timers::AfterRealtime(Owner& owner, std::string name, Seconds delay, std::function<void()> call) {
    auto state = std::make_shared<State>();
    state->name = std::move(name);
    state->call = std::move(call);
    state->realtime = true;
    // Measured on the unscaled clock, so `Run` must compare it with `_realNow`, not `_now`.
    state->due = Time::Clock().unscaledTime + std::max(delay, Seconds{0});
    state->nextFrame = Time::Clock().frame + 1;
    return Add(owner, std::move(state));
}

TimerHandle Timers::EveryFrames(Owner& owner, int frames, std::function<void()> call) {
    auto state = std::make_shared<State>();
    state->call = std::move(call);
    state->everyFrames = std::max(frames, 1);
    state->repeat = true;
    // With `frames` 3 on frame 10 it runs on 13, 16 and so on; anything below 1 counts as 1.
    state->nextFrame = Time::Clock().frame + static_cast<std::uint64_t>(state->everyFrames);
    return Add(owner, std::move(state));
}

void Timers::Cancel(const Owner& owner, std::string_view name) {
    for (auto& t : _timers)
        if (t->owner == &owner && !t->done && t->name == name) TimerHandle(t).Cancel();
}

void Timers::CancelAll(const Owner& owner) {
    for (auto& t : _timers)
        if (t->owner == &owner && !t->done) TimerHandle(t).Cancel();
}

bool Timers::Pending(const Owner& owner, std::string_view name) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return t->owner == &owner && !t->done && t->name == name; });
}

std::size_t Timers::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->done; }));
}

void Timers::Run(const FrameClock& clock) {
    _now = clock.time;
    _realNow = clock.unscaledTime;
    _frame = clock.frame;
    // Calls made by calls wait for the next frame.
    _due.clear();
    for (auto& t : _timers) {
        if (t->done || t->nextFrame > _frame) continue;
        const bool due = t->everyFrames > 0 || (t->realtime ? t->due <= _realNow + kSlack : t->due <= _now + kSlack);
        if (due) _due.push_back(t);
    }
    // Earlier due first; frame timers and equal times keep the order they were made in.
    std::sort(_due.begin(), _due.end(), [](const auto& a, const auto& b) {
        const Seconds da = a->everyFrames > 0 ? Seconds{0} : a->due;
        const Seconds db = b->everyFrames > 0 ? Seconds{0} : b->due;
        return da != db ? da < db : a->sequence < b->sequence;
    });
    for (auto& t : _due) {
        for (int calls = 0; calls < kMostCatchUpCalls && !t->done; ++calls) {
            // A copy, because cancelling from inside the call clears `t->call` and would destroy
            // the function while it runs.
            std::function<void()> call = t->call;
            // A single call is done before it runs, so its handle is no longer pending inside it.
            if (!t->repeat) TimerHandle(t).Cancel();
            Faults::Guard([&] { call(); }, [&] { return "delayed call \"" + t->name + "\""; });
            if (t->done || !t->repeat) break;
            if (t->everyFrames > 0) {
                t->nextFrame = _frame + static_cast<std::uint64_t>(t->everyFrames);
                break;
            }
            // A period of 0 means once a frame; without this the loop would repeat it up to the
            // catch-up limit.
            if (t->period <= Seconds{0}) {
                t->due = _now;
                t->nextFrame = _frame + 1;
                break;
            }
            // Steps from the due time, not from now, so the rhythm does not drift. Due at 1.0 with
            // period 0.1 and now 1.35, it runs four times and is next due at 1.4. If the limit
            // stops it first, the due time stays in the past and the next frame carries on.
            t->due += t->period;
            if (t->due > _now + kSlack) break;
        }
    }
    _due.clear();
    std::erase_if(_timers, [](const auto& t) { return t->done; });
}

}  // namespace sr
