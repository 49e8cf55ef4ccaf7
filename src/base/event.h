#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/lifetime.h"

namespace sr {

/// A handle to one subscription. Copies share it; `Dispose` ends it once, from any copy. Ending the owner that the
/// subscription was made with ends it too, and so does the end of the event it listens to, so most code never keeps
/// the handle.
class Subscription {
public:
    Subscription() = default;

    void Dispose();
    [[nodiscard]] bool Active() const { return _state && _state->active; }

    /// Used by sources: `detach` takes the handler out of the source, `owner` is told to forget the binding.
    static Subscription Make(Owner& owner, std::function<void()> detach);

    /// Subscriptions alive in the process, to show that screens opened and closed leave none behind.
    [[nodiscard]] static std::size_t LiveCount();

private:
    struct State {
        bool active = true;
        std::function<void()> detach;
        Owner* owner = nullptr;
        std::weak_ptr<const bool> ownerAlive;
        std::size_t ticket = 0;
    };
    explicit Subscription(std::shared_ptr<State> state) : _state(std::move(state)) {}
    static void Detach(State& state);
    std::shared_ptr<State> _state;
};

/// A synchronous event. Handlers run in subscription order, on the raising thread, over the handlers present when
/// the raise began: one added during a raise hears the next one, one removed during a raise is not called again.
/// A handler may subscribe, unsubscribe, raise again or end its own owner. Adding and removing are thread-safe.
/// An exception from a handler ends that raise and reaches the caller.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    Event() : _impl(std::make_shared<Impl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes `handler` for as long as `owner` lives, or until the handle is disposed.
    Subscription Subscribe(Owner& owner, Handler handler) const {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        {
            std::lock_guard lock(_impl->mutex);
            _impl->slots.push_back(slot);
        }
        std::weak_ptr<Impl> weakImpl = _impl;
        std::weak_ptr<Slot> weakSlot = slot;
        Subscription subscription = Subscription::Make(owner, [weakImpl, weakSlot] {
            if (auto s = weakSlot.lock()) s->active = false;
            if (auto impl = weakImpl.lock()) impl->Compact();
        });
        std::lock_guard lock(_impl->mutex);
        slot->subscription = subscription;
        return subscription;
    }

    void Raise(const Args&... args) const {
        std::shared_ptr<Impl> impl = _impl;  // a handler may destroy the event itself
        std::size_t count;
        {
            std::lock_guard lock(impl->mutex);
            count = impl->slots.size();
            ++impl->raising;
        }
        struct Leave {
            Impl& impl;
            ~Leave() {
                {
                    std::lock_guard lock(impl.mutex);
                    --impl.raising;
                }
                impl.Compact();
            }
        } leave{*impl};
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Slot> slot;
            {
                std::lock_guard lock(impl->mutex);
                if (i >= impl->slots.size()) break;
                slot = impl->slots[i];
            }
            if (slot->active) slot->handler(args...);
        }
    }

    [[nodiscard]] bool HasSubscribers() const { return SubscriberCount() > 0; }
    [[nodiscard]] std::size_t SubscriberCount() const {
        std::lock_guard lock(_impl->mutex);
        std::size_t n = 0;
        for (const auto& s : _impl->slots) n += s->active ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        Handler handler;
        std::atomic<bool> active = true;
        Subscription subscription;
    };
    struct Impl {
        std::mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
        int raising = 0;

        // An event that can no longer be raised ends its subscriptions, so their owners forget them: an owner that
        // outlives many such events would otherwise keep a binding for each.
        ~Impl() {
            std::vector<Subscription> ending;
            {
                std::lock_guard lock(mutex);
                for (auto& slot : slots) ending.push_back(std::move(slot->subscription));
            }
            for (Subscription& subscription : ending) subscription.Dispose();
        }

        // Removal waits for the outermost raise to end, so indices stay valid while handlers run.
        void Compact() {
            std::lock_guard lock(mutex);
            if (raising > 0) return;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->active; });
        }
    };
    std::shared_ptr<Impl> _impl;
};

/// A reactive command: an event that is executed rather than raised. It keeps no value, so a late subscriber hears
/// only later executions.
template <class... Args>
class Command : public Event<Args...> {
public:
    void Execute(const Args&... args) const { this->Raise(args...); }
};

}  // namespace sr
