#include "base/event.h"

namespace sr {

namespace {
std::atomic<std::size_t> gLive{0};
}

std::size_t Subscription::LiveCount() {
    return gLive.load(std::memory_order_relaxed);
}

Subscription Subscription::Make(Owner& owner, std::function<void()> detach) {
    gLive.fetch_add(1, std::memory_order_relaxed);
    auto state = std::make_shared<State>();
    state->detach = std::move(detach);
    state->owner = &owner;
    state->ownerAlive = owner.AliveFlag();
    // The owner keeps the state, so a subscription whose handle nobody keeps still ends with its owner.
    state->ticket = owner.Bind([state] {
        state->owner = nullptr;  // the owner is ending this binding itself
        Detach(*state);
    });
    return Subscription(state);
}

void Subscription::Detach(State& state) {
    if (!state.active) return;
    state.active = false;
    gLive.fetch_sub(1, std::memory_order_relaxed);
    auto detach = std::move(state.detach);
    state.detach = nullptr;
    if (detach) detach();
}

void Subscription::Dispose() {
    if (!_state || !_state->active) return;
    auto alive = _state->ownerAlive.lock();
    if (alive && *alive && _state->owner) _state->owner->Forget(_state->ticket);
    _state->owner = nullptr;
    Detach(*_state);
}

}  // namespace sr
