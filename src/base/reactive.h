#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <utility>

#include "base/event.h"

namespace sr {

/// How a reactive value decides that a new value is no change. Shared messages compare by content, so the same
/// state pushed again notifies nobody; a type can specialise this to compare otherwise.
template <class T>
struct SameValue {
    bool operator()(const T& a, const T& b) const {
        if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else {
            return false;
        }
    }
};

template <class T>
struct SameValue<std::shared_ptr<T>> {
    bool operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
        if (a == b) return true;
        if (!a || !b) return false;
        if constexpr (std::equality_comparable<T>) {
            return *a == *b;
        } else {
            return false;
        }
    }
};

/// An observable value. A subscriber hears the current value at once (when there is one), then every change;
/// setting an equal value notifies nobody, `Force` notifies all the same. It may hold no value yet.
template <class T>
class Reactive {
public:
    using Handler = std::function<void(const T&)>;

    Reactive() = default;
    explicit Reactive(T initial) : _value(std::move(initial)) {}
    Reactive(const Reactive&) = delete;
    Reactive& operator=(const Reactive&) = delete;

    [[nodiscard]] bool HasValue() const { return _value.has_value(); }
    /// The current value; a default one while there is none.
    [[nodiscard]] const T& Get() const {
        static const T empty{};
        return _value ? *_value : empty;
    }

    /// Stores `value`; notifies when it differs from the current one. Returns whether it notified.
    bool Set(T value) {
        if (_value && SameValue<T>{}(*_value, value)) return false;
        _value = std::move(value);
        Notify();
        return true;
    }
    /// Stores `value` and notifies even when it is the same.
    void Force(T value) {
        _value = std::move(value);
        Notify();
    }
    /// Notifies the current value again, as after an edit in place.
    void Touch() {
        if (_value) Notify();
    }
    /// Back to "no value yet"; notifies nobody.
    void Clear() { _value.reset(); }

    /// Subscribes for as long as `owner` lives; hears the current value inside this call.
    Subscription Subscribe(Owner& owner, Handler handler) const {
        Handler copy = handler;
        Subscription sub = _changed.Subscribe(owner, std::move(handler));
        if (_value && sub.Active()) copy(*_value);
        return sub;
    }
    /// Subscribes to later changes only.
    Subscription SubscribeChanges(Owner& owner, Handler handler) const {
        return _changed.Subscribe(owner, std::move(handler));
    }

    [[nodiscard]] std::size_t SubscriberCount() const { return _changed.SubscriberCount(); }

private:
    void Notify() {
        // A handler may set the value again; every handler hears the value current when it is called.
        T snapshot = *_value;
        _changed.Raise(snapshot);
    }

    std::optional<T> _value;
    Event<T> _changed;
};

}  // namespace sr
