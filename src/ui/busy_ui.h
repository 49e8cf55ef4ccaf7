#pragma once

#include "base/reactive.h"
#include "engine/scene/component.h"

namespace sr {

class Button;

/// The full-screen overlay ("Busy", "LoginManager") that blocks input while the game waits for something it cannot
/// show progress for. Every show starts the count afresh, so one hide always takes it down.
class BusyUI : public Component {
public:
    static Reactive<bool> IsVisible;

    static void Show(bool reset = true);
    static void Hide();
    /// Shows the overlay once per click of a purchase button, however often it is registered.
    static void Register(Button& button);
    [[nodiscard]] static int Count();

protected:
    void OnCreate() override;
};

/// The spinner on the busy overlay: turns by fixed steps on a timer while enabled.
class UIBusyRotation : public Component {
public:
    float _degressRotate = 30;
    Seconds _timeBetweenRotate{0.08};

    void Enable();
    void Execute();
    void Disable();
};

}  // namespace sr
