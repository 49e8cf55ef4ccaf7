#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/dispatch.h"

namespace sr::test {

/// Stands in for the main-thread queue: worker threads post, the test thread runs what arrived.
class TestQueue {
public:
    Dispatch Dispatcher() {
        return [this](std::function<void()> action) {
            std::lock_guard lock(_mutex);
            _actions.push_back(std::move(action));
        };
    }

    /// Runs queued actions until `done` holds or `limit` passes; returns `done()`.
    template <class Pred>
    bool RunUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (!RunOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool RunOne() {
        std::function<void()> action;
        {
            std::lock_guard lock(_mutex);
            if (_actions.empty()) return false;
            action = std::move(_actions.front());
            _actions.pop_front();
        }
        action();
        return true;
    }

    std::size_t Size() {
        std::lock_guard lock(_mutex);
        return _actions.size();
    }

private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _actions;
};

}  // namespace sr::test
