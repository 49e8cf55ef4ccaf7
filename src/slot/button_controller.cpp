/*
 * Turns presses on the spin button into single spins or a run of auto-spins. Pointer events become
 * OnDown and OnUp, which drive a state machine, and its states call back into this class for the
 * work itself: asking the slot machine for a spin, timing the hold, switching the label and the
 * auto-spin flag. OnFrame steps the machine and slides the button toward the current state's pose.
 * Auto-spin ends by leaving the hold state, whose exit clears the flag. Init has to run first, as
 * it builds the state machine that the press handlers rely on.
 */
#include "slot/button_controller.h"

#include <cmath>

#include "config/m_util.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/bet_manager.h"
#include "slot/slot_machine_controller.h"

namespace sr {

namespace {
constexpr float kPoseSpeed = 200;  // canvas units a second
constexpr float kAtPose = 0.01f;
constexpr float kArrowTurns = 3;  // the hold arrow's speed is this over the hold time
constexpr const char* kStartText = "SlotMachine.SpinBtn.Start";
constexpr const char* kStopText = "SlotMachine.SpinBtn.Stop";
}  // namespace

ButtonController* ButtonController::Instance = nullptr;
Reactive<bool> ButtonController::IsAutoSpin{false};
std::function<bool()> ButtonController::AllowHoldSpin;

// An unset AllowHoldSpin counts as permission; testing it first also avoids calling an empty
// std::function, which would throw.
bool ButtonController::HoldAllowed() {
    return !AllowHoldSpin || AllowHoldSpin();
}

void ButtonController::Init() {
    _stateMachine = std::make_unique<ButtonStateMachine>(*this, _timeToAutoSpin);
    Instance = this;
    // Keeps the label's own outline before anything changes it, because auto-spin clears the
    // outline and AutoSpinOff puts this copy back.
    if (_textBtn) _outline = _textBtn->Outline();
    GameManager::Energy.Subscribe(*this, [this](int energy) { EnergyHold(energy); });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (profile && _autoHold) _autoHold->SetActive(SlotMachineController::IsEnableAutoSpin());
    });
    HoldArrowSetActive(false);
    _stateMachine->Enter(ButtonStateType::Normal);
    AutoSpinOff();
    UpdateText();
}

void ButtonController::AfterStart() {}

void ButtonController::Destroyed() {
    // Clears the pointer only if it is still this button's, so a newer button that has taken over
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void ButtonController::LanguageChanged() {
    UpdateText();
}

void ButtonController::UpdateText() {
    if (_textBtn) _textBtn->SetText(MUtil::Tr(kStartText));
}

void ButtonController::Disconnect() {
    if (!_stateMachine) return;
    // Leaving the hold state already clears the flag and the look; the calls below set the same
    // values for the other states.
    _stateMachine->Enter(ButtonStateType::Normal);
    IsAutoSpin.Set(false);
    AutoSpinOff();
    StopRoutines();
}

void ButtonController::BreakAutoSpin() {
    if (Instance && Instance->_stateMachine) Instance->_stateMachine->Enter(ButtonStateType::Normal);
}

void ButtonController::OnPointerDown(const PointerInfo& /*pointer*/) {
    _pressed = true;
    OnDown();
}

void ButtonController::OnPointerUp(const PointerInfo& /*pointer*/) {
    if (!_pressed) return;
    _pressed = false;
    OnUp();
}

// Sliding off the button counts as a release. `_pressed` is cleared here, so the pointer-up that
// may follow does not release a second time.
void ButtonController::OnPointerExit(const PointerInfo& /*pointer*/) {
    if (!_pressed) return;
    _pressed = false;
    OnUp();
}

void ButtonController::OnDown() {
    // Pressing during auto-spin leaves the hold state first, so auto-spin is already off when
    // EnterPressedState asks for its spin.
    _stateMachine->Enter(ButtonStateType::Pressed);
    OnTapped.Raise();
    _stateMachine->OnDown();
}

void ButtonController::OnUp() {
    // Returns a pressed button to normal. The hold state has no OnUp of its own, so lifting the
    // finger after auto-spin has started leaves it running.
    _stateMachine->OnUp();
    HoldArrowSetActive(false);
}

void ButtonController::OnFrame() {
    if (!_stateMachine) return;
    const float dt = Time::DeltaSeconds();
    const auto& pose = _buttonPoses[static_cast<std::size_t>(_stateMachine->ButtonPoseIndex())];
    if (_buttonRect && pose) {
        const Vec2 from = _buttonRect->AnchoredPosition();
        const Vec2 to = pose->AnchoredPosition();
        const Vec2 way = to - from;
        const float length = std::sqrt(way.x * way.x + way.y * way.y);
        const float step = kPoseSpeed * dt;
        // Moves at constant speed, 3.2 units in a frame of 0.016 s, and lands exactly on the pose
        // once it is within one step. That test also keeps a distance of zero out of the division.
        _buttonRect->SetAnchoredPosition(length <= step ? to : from + way * (step / length));
    }
    _stateMachine->Update(dt);
}

void ButtonController::SetHold() {
    _stateMachine->Enter(ButtonStateType::Hold);
}

void ButtonController::HoldArrowSetActive(bool active) {
    if (_holdArrowAnimation) _holdArrowAnimation->GetNode().SetActive(active);
}

void ButtonController::UpdateNormalState() {
    if (!SlotMachineController::InSlotMachinePage()) _stateMachine->Enter(ButtonStateType::Normal);
}

void ButtonController::EnterPressedState() {
    if (SlotMachineController::Instance) SlotMachineController::Instance->Spin();
}

void ButtonController::UpdatePressedState(float& timer, float timeToAutoSpin, float deltaTime) {
    if (!SlotMachineController::InSlotMachinePage()) {
        _stateMachine->Enter(ButtonStateType::Normal);
        return;
    }
    if (!HoldAllowed()) return;
    const auto& pressedPose = _buttonPoses[1];
    // The arrow waits until the button has reached the pressed pose. With a hold time of 0.6 s its
    // speed is 3 / 0.6 = 5.
    if (_buttonRect && pressedPose && _holdArrowAnimation) {
        const Vec2 way = pressedPose->AnchoredPosition() - _buttonRect->AnchoredPosition();
        if (std::abs(way.x) <= kAtPose && std::abs(way.y) <= kAtPose) {
            HoldArrowSetActive(true);
            _holdArrowAnimation->SetFloat("Speed", kArrowTurns / timeToAutoSpin);
        }
    }
    // `timer` is the pressed state's own field, so it grows from frame to frame, though not while
    // holding is disallowed. From 0.001 with frames of 0.1 s, the sixth gives 0.601 and passes a
    // limit of 0.6.
    timer += deltaTime;
    if (timer > timeToAutoSpin) SetHold();
}

void ButtonController::OnUpPressedState() {
    _stateMachine->Enter(ButtonStateType::Normal);
}

void ButtonController::EnterHoldState() {
    IsAutoSpin.Set(false);
    if (_textBtn) {
        _textBtn->SetText(MUtil::Tr(kStopText));
        _textBtn->SetOutline({});
    }
    if (_holdedImage) _holdedImage->SetActive(true);
    Analyst::LogEvent("Autospin_on");
    Analyst::Set("autospin", 1);
    // Set last, so code reacting to the flag finds the label and image already in their auto-spin
    // look.
    IsAutoSpin.Set(true);
}

void ButtonController::UpdateHoldState() {
    // Waits out the running spin; this check, made each frame, is what spaces the automatic spins.
    if (!SlotMachineController::InSlotMachinePage() || SlotMachineController::IsSpin()) return;
    if (HoldAllowed()) {
        const bool shortOfEnergy = _energy < BetManager::Instance().BetMultiplier();
        if (shortOfEnergy) _stateMachine->Enter(ButtonStateType::Normal);
        if (SlotMachineController::Instance) SlotMachineController::Instance->Spin();
    } else {
        _stateMachine->Enter(ButtonStateType::Normal);
    }
}

void ButtonController::ExitHoldState() {
    IsAutoSpin.Set(false);
    Analyst::LogEvent("Autospin_off");
    Analyst::Set("autospin", 0);
    AutoSpinOff();
}

// Restores the look only; the callers change IsAutoSpin themselves.
void ButtonController::AutoSpinOff() {
    if (_textBtn) {
        _textBtn->SetText(MUtil::Tr(kStartText));
        _textBtn->SetOutline(_outline);
    }
    if (_holdedImage) _holdedImage->SetActive(false);
}

}  // namespace sr
