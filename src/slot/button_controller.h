#pragma once

#include <array>
#include <memory>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/input/pointer.h"
#include "engine/scene/ref.h"
#include "engine/widgets/label.h"
#include "session/sailrace_handler.h"
#include "slot/button_states.h"

namespace sr {

class Animator;
class SlotMachineController;

/// The spin button. A press asks for one spin at once; keeping the finger on it for `_timeToAutoSpin` switches
/// on auto-spin, which asks for the next spin each time the machine is free until the energy runs short, the
/// player taps again or the connection drops. The button slides between three poses (normal, pressed, hold).
class ButtonController : public SailraceHandler, public PointerHandler {
public:
    static ButtonController* Instance;
    /// True while auto-spin runs.
    static Reactive<bool> IsAutoSpin;
    /// Raised on each accepted press.
    Event<> OnTapped;

    // Set by the scene.
    Ref<Node> _buttonRect;
    Ref<Label> _textBtn;
    Ref<Node> _autoHold;
    Ref<Node> _holdedImage;
    std::array<Ref<Node>, 3> _buttonPoses;
    float _timeToAutoSpin = 0.6f;
    Ref<Animator> _holdArrowAnimation;
    /// Whether holding may start auto-spin; the tutorials set it, unset allows it.
    static std::function<bool()> AllowHoldSpin;

    /// Ends a running auto-spin.
    static void BreakAutoSpin();

    // The states' work.
    void SetHold();
    void HoldArrowSetActive(bool active);
    void EnergyHold(int energy) { _energy = energy; }
    void UpdateText();
    void AutoSpinOff();
    void UpdateNormalState();
    void UpdatePressedState(float& timer, float timeToAutoSpin, float deltaTime);
    void OnUpPressedState();
    void EnterPressedState();
    void EnterHoldState();
    void UpdateHoldState();
    void ExitHoldState();

    [[nodiscard]] ButtonStateType State() const { return _stateMachine->Current(); }
    [[nodiscard]] std::uint8_t PointerInterests() const override { return kPointerPress | kPointerHover; }
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerUp(const PointerInfo& pointer) override;
    void OnPointerExit(const PointerInfo& pointer) override;

protected:
    void Init() override;
    void AfterStart() override;
    void Disconnect() override;
    void LanguageChanged() override;
    void OnFrame() override;
    void Destroyed() override;

private:
    [[nodiscard]] static bool HoldAllowed();
    void OnDown();
    void OnUp();

    std::unique_ptr<ButtonStateMachine> _stateMachine;
    int _energy = 0;
    TextOutline _outline;
    bool _pressed = false;
};

}  // namespace sr
