/*
 * Keeps one object per home-ship state and switches between them. Enter looks the state up, makes
 * it current through ChangeState and leaves the object's own Enter to the deferred call, while
 * UpdateState steps whichever state is current.
 */
#include "ship/homeship_state_machine.h"

#include <stdexcept>

namespace sr {

HomeshipStateMachine::HomeshipStateMachine(Defer defer, std::function<void()> showChangeEnginePanel)
    : _defer(std::move(defer)), _showChangeEnginePanel(std::move(showChangeEnginePanel)) {}

void HomeshipStateMachine::Add(HomeshipState state, std::unique_ptr<IState> object, Seconds enterDelay) {
    _states[state] = Entry{std::move(object), enterDelay};
}

IState* HomeshipStateMachine::GetState(HomeshipState state) const {
    auto found = _states.find(state);
    if (found == _states.end()) throw std::logic_error("the home-ship machine has no such state");
    return found->second.object.get();
}

void HomeshipStateMachine::Enter(HomeshipState state, bool refresh) {
    // Looked up first, so an unregistered state throws before anything has changed.
    IState* object = GetState(state);
    if (_current == state) {
        if (!refresh) return;
        _current.reset();  // entered anew without leaving
    }
    if (_current != HomeshipState::ToNextRoom && state != HomeshipState::ToNextRoom && _showChangeEnginePanel) {
        _showChangeEnginePanel();
    }
    ChangeState(state);
    // The call keeps a bare pointer to an object that _states owns, so the object must stay
    // registered until the call has run.
    _defer(_states.at(state).delay, [object] { object->Enter(); });
}

IState* HomeshipStateMachine::ChangeState(HomeshipState state) {
    IState* object = GetState(state);
    if (_current) GetState(*_current)->Exit();
    _current = state;
    return object;
}

void HomeshipStateMachine::UpdateState(float deltaTime) {
    if (_current) GetState(*_current)->Update(deltaTime);
}

}  // namespace sr
