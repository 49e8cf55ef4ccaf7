#include "config/load_waiters.h"

namespace sr {

void LoadWaiters::Add(std::function<void()> callback) {
    _waiting.push_back({std::move(callback), {}, false});
}

void LoadWaiters::Add(Owner& owner, std::function<void()> callback) {
    _waiting.push_back({std::move(callback), owner.AliveFlag(), true});
}

void LoadWaiters::RunAll() {
    // A callback that throws leaves the ones after it waiting, and none runs twice.
    while (!_waiting.empty()) {
        Waiter waiter = std::move(_waiting.front());
        _waiting.erase(_waiting.begin());
        if (waiter.bound && waiter.alive.expired()) continue;
        waiter.callback();
    }
}

}  // namespace sr
