#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace sr {

/// Callbacks that wait, each once, for the next load. One added while they run joins the same run, after those
/// already waiting; one bound to an owner is dropped when the owner ends first.
class LoadWaiters {
public:
    void Add(std::function<void()> callback);
    void Add(Owner& owner, std::function<void()> callback);
    /// Runs every waiting callback, and those added meanwhile, in order.
    void RunAll();
    [[nodiscard]] bool Empty() const { return _waiting.empty(); }

private:
    struct Waiter {
        std::function<void()> callback;
        std::weak_ptr<const bool> alive;
        bool bound = false;
    };
    std::vector<Waiter> _waiting;
};

}  // namespace sr
