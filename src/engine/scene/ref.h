#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace sr {

/// Thrown when code uses a handle whose node or component is gone. Reading through a dead handle never touches
/// freed memory: the handle knows its target died before it dereferences anything.
class DeadRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Something a `Ref` can point at: nodes and components. Its life token expires when it is freed.
class Tracked {
public:
    Tracked() : _life(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    ~Tracked() = default;

private:
    std::shared_ptr<char> _life;
};

/// A safe handle to a node or a component that something else owns. It tells whether its target still exists;
/// using a dead or empty one throws `DeadRefError`. A target marked for destruction stays usable until the end of
/// the frame, when it is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                           // NOLINT(google-explicit-constructor)
    Ref(T& target) : _target(&target), _life(target.LifeToken()) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {                                                 // NOLINT(google-explicit-constructor)
        if (target) *this = Ref(*target);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other.TryGet()), _life(other._life) {  // NOLINT(google-explicit-constructor)
        if (!_target) _life.reset();
    }

    /// True while the target exists.
    [[nodiscard]] bool Alive() const { return _target && !_life.expired(); }
    explicit operator bool() const { return Alive(); }

    /// The target, or nullptr when it is gone.
    [[nodiscard]] T* TryGet() const { return Alive() ? _target : nullptr; }
    /// The target; throws when it is gone.
    [[nodiscard]] T& Get() const {
        if (!Alive()) throw DeadRefError(_target ? "use of a destroyed object" : "use of an empty reference");
        return *_target;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    void Reset() { *this = Ref(); }

    /// Same target; two dead handles to different targets still differ.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(_target) == static_cast<const void*>(other._target) && Alive() == other.Alive();
    }
    bool operator==(const T* other) const { return TryGet() == other; }

    /// Casts to a subtype; empty when the target is of another type.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        if (auto* t = TryGet()) return Ref<U>(dynamic_cast<U*>(t));
        return {};
    }

private:
    template <class U>
    friend class Ref;
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace sr
