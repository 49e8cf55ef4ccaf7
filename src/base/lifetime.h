#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sr {

/// What a subscription, timer, tween, load or routine is bound to. When the owner ends, everything bound to it ends
/// with it, in reverse order of binding. Components, the session and explicit scopes are owners.
///
/// Binding and ending are safe at any time: a handler may end the very owner it runs for, and a binding made while
/// the owner is ending is ended at once.
class Owner {
public:
    Owner();
    virtual ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    /// Runs `end` when this owner ends. Returns a ticket that can run it early (`Release`).
    std::size_t Bind(std::function<void()> end);
    /// Runs and forgets one binding; does nothing for a ticket that has already run.
    void Release(std::size_t ticket);
    /// Forgets one binding without running it.
    void Forget(std::size_t ticket);

    /// Ends every binding; the owner stays usable and can be bound again.
    void EndAll();

    /// True until the owner is destroyed. Shared so that bindings can tell from afar.
    [[nodiscard]] std::weak_ptr<const bool> AliveFlag() const { return _alive; }
    [[nodiscard]] std::size_t BindingCount() const;

private:
    struct Binding {
        std::size_t ticket;
        std::function<void()> end;
    };
    std::shared_ptr<bool> _alive;
    std::vector<Binding> _bindings;
    std::size_t _nextTicket = 1;
};

/// An owner with a name of its own, for bindings that live between two points of a feature (a page being open,
/// one connection). Ends when it goes out of scope or on `EndAll`.
class Scope final : public Owner {};

}  // namespace sr
