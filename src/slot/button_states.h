#pragma once

#include <map>
#include <memory>

namespace sr {

class ButtonController;

/// The game's small state machines step their states through these three calls, in this order.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void Exit() {}
};

/// A state of the spin button: what a press, a release and each frame do, and which pose the button takes.
class ButtonBaseState : public IState {
public:
    explicit ButtonBaseState(ButtonController& controller) : _buttonController(controller) {}
    virtual void OnDown() {}
    virtual void OnExit() {}
    virtual void OnUp() {}
    [[nodiscard]] virtual int ButtonPoseIndex() const { return 0; }

protected:
    ButtonController& _buttonController;
};

class ButtonNormalState final : public ButtonBaseState {
public:
    using ButtonBaseState::ButtonBaseState;
    void Update(float deltaTime) override;
};

/// Asks for a spin on entry; held long enough (while the tutorials allow it) it switches auto-spin on.
class ButtonPressedState final : public ButtonBaseState {
public:
    ButtonPressedState(ButtonController& controller, float timeToAutoSpin)
        : ButtonBaseState(controller), _timeToAutoSpin(timeToAutoSpin) {}
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;
    void OnUp() override;
    [[nodiscard]] int ButtonPoseIndex() const override { return 1; }

private:
    float _timeToAutoSpin;
    float _autoSpinTimer = 0.001f;
};

/// Auto-spin: a new spin each time the machine is free; releases change nothing.
class ButtonHoldState final : public ButtonBaseState {
public:
    using ButtonBaseState::ButtonBaseState;
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;
    [[nodiscard]] int ButtonPoseIndex() const override { return 2; }
};

enum class ButtonStateType { Normal, Pressed, Hold };

class ButtonStateMachine {
public:
    ButtonStateMachine(ButtonController& controller, float timeToAutoSpin);
    /// Leaves the current state and enters `type`; entering the current one again runs its exit and entry.
    void Enter(ButtonStateType type);
    void Update(float deltaTime);
    void OnDown();
    void OnUp();
    void OnExit();
    [[nodiscard]] int ButtonPoseIndex() const;
    [[nodiscard]] ButtonStateType Current() const { return _currentType; }

private:
    ButtonBaseState* GetState(ButtonStateType type);
    void ChangeState(ButtonStateType type);
    std::map<ButtonStateType, std::unique_ptr<ButtonBaseState>> _state;
    ButtonBaseState* _currentState = nullptr;
    ButtonStateType _currentType = ButtonStateType::Normal;
};

}  // namespace sr
