#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"
#include "engine/animation/curve.h"
#include "engine/geometry.h"
#include "engine/scene/ref.h"
#include "engine/scene/time.h"

namespace sr {

class Node;
class Tweens;

/// A chain of timed changes bound to a node (it ends when the node goes) or to an owner. Steps run one after
/// another; `With` makes the next step run beside the previous one. Each step eases with its own curve; times
/// outside 0..1 are clamped, so a step ends exactly on its target. Start values are read when a step begins.
///
/// ```
/// Animate(node).Scale({1.2f, 1.2f}, 0.15s).Ease(Ease::OutQuad).Scale({1, 1}, 0.15s).Then([this] { Done(); });
/// ```
class Tween {
public:
    Tween() = default;

    Tween& Move(Vec2 anchoredPosition, Seconds duration);
    Tween& MoveBy(Vec2 offset, Seconds duration);
    Tween& Scale(Vec2 scale, Seconds duration);
    Tween& Rotate(float degrees, Seconds duration);
    /// The node's group alpha.
    Tween& Alpha(float alpha, Seconds duration);
    /// Calls `set` with values from `from` to `to`.
    Tween& Value(float from, float to, Seconds duration, std::function<void(float)> set);
    Tween& Wait(Seconds duration);
    Tween& Call(std::function<void()> call);

    /// The curve of the last step added.
    Tween& Ease(Ease ease);
    Tween& Curve(sr::Curve curve);
    /// Runs the next step together with the previous one.
    Tween& With();
    /// Plays the whole chain `times` times (-1: until stopped).
    Tween& Loop(int times = -1);
    /// Runs on real time, whatever the time scale.
    Tween& Unscaled();
    /// Called once when the chain ends by itself (not when stopped or when its node goes).
    Tween& Then(std::function<void()> done);

    /// Stops where it is; with `complete` jumps every remaining step to its end first (and calls `Then`).
    void Stop(bool complete = false);
    [[nodiscard]] bool Running() const;

    struct State;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

/// Starts a chain on `node`.
Tween Animate(Node& node);
/// Starts a chain that ends with `owner` (for value steps not tied to a node).
Tween Animate(Owner& owner);
/// Stops every chain on `node`.
void StopTweens(Node& node, bool complete = false);

/// Runs every chain; the engine calls it once a frame.
class Tweens {
public:
    Tweens() = default;
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    Tween On(Node& node);
    Tween On(Owner& owner);
    void Stop(const Node& node, bool complete);
    [[nodiscard]] std::size_t Count() const;
    void Run(const FrameClock& clock);

private:
    std::vector<std::shared_ptr<Tween::State>> _running;
    std::vector<std::shared_ptr<Tween::State>> _pass;
};

}  // namespace sr
