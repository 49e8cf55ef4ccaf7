#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class UIElement;

/// The popup of the slot page that hails the player as the race's sole leader, once per spell of leading. It is
/// armed at each login and looks again whenever the player's place changes; a disconnect disarms it.
class YouLeaderPopup : public Component {
public:
    // Set by the scene: ("YouLeader", "SlotMachine").
    Ref<UIElement> _uiElement;

    static void TryShow();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static YouLeaderPopup* _instance;
    static bool _init;
    static bool _show;
    int _place = 0;
};

}  // namespace sr
