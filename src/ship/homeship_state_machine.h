#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/scene/time.h"

namespace sr {

/// A state of the game's small state machines: entered, stepped every frame, left, in this order.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Exit() = 0;
};

/// What the home-ship page shows: the rooms, the engine, a target during an attack, the move to the next room, or
/// the prize of a finished room.
enum class HomeshipState { Rooms, Engine, Attacked, ToNextRoom, ToNextRoomShowPrize };

/// The home-ship page's state machine. A state becomes current at once, so that its `Update` runs from the next
/// frame, and is entered after its own delay; entering the current state again does nothing unless asked to
/// refresh, which enters it anew without leaving it. Every change that neither leaves nor enters the move to the
/// next room shows the engine panel. A waiting entry is not cancelled by a later change.
class HomeshipStateMachine {
public:
    /// Runs a call after a delay, on whatever owns the machine (0 means the next frame).
    using Defer = std::function<void(Seconds, std::function<void()>)>;

    HomeshipStateMachine(Defer defer, std::function<void()> showChangeEnginePanel);

    void Add(HomeshipState state, std::unique_ptr<IState> object, Seconds enterDelay);
    void Enter(HomeshipState state, bool refresh = false);
    /// Leaves the current state and makes `state` current; its `Enter` is the caller's.
    IState* ChangeState(HomeshipState state);
    [[nodiscard]] IState* GetState(HomeshipState state) const;
    void UpdateState(float deltaTime);
    [[nodiscard]] std::optional<HomeshipState> CurrentState() const { return _current; }

private:
    struct Entry {
        std::unique_ptr<IState> object;
        Seconds delay{0};
    };
    Defer _defer;
    std::function<void()> _showChangeEnginePanel;
    std::map<HomeshipState, Entry> _states;
    std::optional<HomeshipState> _current;
};

}  // namespace sr
