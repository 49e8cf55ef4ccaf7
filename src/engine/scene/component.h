#pragma once

#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/timers.h"

namespace sr {

class Engine;

/// Behaviour attached to a node. A component is an `Owner`: its subscriptions, timers, tweens, loads and routines
/// end with it. The engine calls its hooks at fixed moments:
///
/// - `OnCreate` once, when its node is first active in a live scene: in tree order when the scene activates, at once
///   for a component added later (after the whole subtree for `Node::Instantiate`);
/// - `OnEnable` / `OnDisable` whenever it starts or stops taking part (node activity and the own enabled flag);
/// - `OnStart` once, before its first frame, after the creation hooks of its scene;
/// - `OnFixedStep` at every fixed step (0.02 s of game time), `OnFrame` then `OnLateFrame` once a frame, while it is
///   active and enabled;
/// - `OnDestroy` once, when it is freed at the end of a frame (only when `OnCreate` ran);
/// - `OnFocus` and `OnPause` when the window loses or gains focus and when the app is paused or resumed.
///
/// An exception leaving a hook is reported with the component's type and node path; the frame goes on.
/// Routines stop when the node goes inactive; delayed calls and frame timers go on until the component ends.
class Component : public Owner, public Tracked {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] Node& GetNode() const { return *_node; }
    [[nodiscard]] Engine& GetEngine() const { return _node->GetEngine(); }
    /// Type name and node path, for messages.
    [[nodiscard]] std::string Describe() const;

    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled on a node active in its hierarchy.
    [[nodiscard]] bool ActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }
    [[nodiscard]] bool Started() const { return _started; }

    /// Removes this component at the end of the frame.
    void Destroy();
    [[nodiscard]] bool DestroyPending() const { return _destroyPending; }

    // --- Delayed calls and timers, bound to this component -----------------------------------------------------

    /// Calls `call` once after `delay` of game time (0 means on the next frame). Calls of one name stack up.
    TimerHandle After(std::string name, Seconds delay, std::function<void()> call);
    /// Calls `call` after `delay`, then every `period`.
    TimerHandle Every(std::string name, Seconds delay, Seconds period, std::function<void()> call);
    /// Calls `call` once after `delay` of real time, whatever the time scale.
    TimerHandle AfterRealtime(std::string name, Seconds delay, std::function<void()> call);
    /// Calls `call` on every `frames`-th frame from now.
    TimerHandle EveryFrames(int frames, std::function<void()> call);
    /// Cancels every pending call of that name; safe inside one of them.
    void Cancel(std::string_view name);
    void CancelAll();
    [[nodiscard]] bool Pending(std::string_view name) const;

    // --- Routines ---------------------------------------------------------------------------------------------

    /// Runs `routine` now up to its first wait; it lives no longer than this component and stops when its node
    /// goes inactive. Refused (and reported) on an inactive node.
    RoutineHandle Run(Routine routine);
    void StopRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}

private:
    friend class Node;
    friend class Engine;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _running = false;  // OnEnable ran without a matching OnDisable
    bool _destroyPending = false;
    std::size_t _liveIndex = static_cast<std::size_t>(-1);
};

}  // namespace sr
