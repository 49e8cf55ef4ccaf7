/*
 * Routes the spin button's presses, releases and frames to its current state, which hands the work
 * back to ButtonController. The machine builds its three states once and reuses them, so whatever
 * a state keeps between visits has to be reset on entry.
 */
#include "slot/button_states.h"

#include "slot/button_controller.h"

namespace sr {

void ButtonNormalState::Update(float /*deltaTime*/) {
    _buttonController.UpdateNormalState();
}

void ButtonPressedState::Enter() {
    // Restarts the hold time; otherwise a second press would carry on from the time the first one
    // had gathered.
    _autoSpinTimer = 0.001f;
    _buttonController.EnterPressedState();
}

void ButtonPressedState::Update(float deltaTime) {
    _buttonController.UpdatePressedState(_autoSpinTimer, _timeToAutoSpin, deltaTime);
}

// Runs on every way out of the state, whether by release, by auto-spin starting or by a forced
// return to normal, so the arrow cannot stay behind.
void ButtonPressedState::Exit() {
    _buttonController.HoldArrowSetActive(false);
}

void ButtonPressedState::OnUp() {
    _buttonController.OnUpPressedState();
}

void ButtonHoldState::Enter() {
    _buttonController.EnterHoldState();
}

void ButtonHoldState::Update(float /*deltaTime*/) {
    _buttonController.UpdateHoldState();
}

void ButtonHoldState::Exit() {
    _buttonController.ExitHoldState();
}

ButtonStateMachine::ButtonStateMachine(ButtonController& controller, float timeToAutoSpin) {
    _state[ButtonStateType::Normal] = std::make_unique<ButtonNormalState>(controller);
    _state[ButtonStateType::Pressed] = std::make_unique<ButtonPressedState>(controller, timeToAutoSpin);
    _state[ButtonStateType::Hold] = std::make_unique<ButtonHoldState>(controller);
}

// A state may call this from its own Update, as the pressed state does through SetHold. The old
// state's object stays in the map, so its running method can still return normally. On the first
// call there is no state to leave.
void ButtonStateMachine::Enter(ButtonStateType type) {
    if (_currentState) _currentState->Exit();
    ChangeState(type);
    _currentState->Enter();
}

void ButtonStateMachine::ChangeState(ButtonStateType type) {
    _currentType = type;
    _currentState = GetState(type);
}

ButtonBaseState* ButtonStateMachine::GetState(ButtonStateType type) {
    return _state.at(type).get();
}

void ButtonStateMachine::Update(float deltaTime) {
    if (_currentState) _currentState->Update(deltaTime);
}
void ButtonStateMachine::OnDown() {
    if (_currentState) _currentState->OnDown();
}
void ButtonStateMachine::OnUp() {
    if (_currentState) _currentState->OnUp();
}
void ButtonStateMachine::OnExit() {
    if (_currentState) _currentState->OnExit();
}
int ButtonStateMachine::ButtonPoseIndex() const {
    return _currentState ? _currentState->ButtonPoseIndex() : 0;
}

}  // namespace sr
