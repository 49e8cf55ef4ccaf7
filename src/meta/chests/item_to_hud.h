#pragma once

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

/// Carries a won item from the chest screen to its counter in the HUD: the picture waits a moment where the item
/// stood, then glides a fixed share of the remaining way each frame, slowing as it nears the counter, and goes
/// out on arrival. Without a target there is no flight; while the bonus wheel is up the picture stays put.
class ItemToHUD : public Component {
public:
    void StartFlyToHud();
    void ResetPosition();
    void InitializeToHUDPoint(Node& target) { _toFlightToHUDAnimationAnchor = &target; }
    [[nodiscard]] bool HasTarget() const { return static_cast<bool>(_toFlightToHUDAnimationAnchor); }
    [[nodiscard]] bool Flying() const { return _flight.Running(); }

    // Set by the scene.
    Ref<Node> _itemToHudAnimation;
    Seconds _delay{1};

protected:
    void OnStart() override;

private:
    Routine Fly();

    Ref<Node> _toFlightToHUDAnimationAnchor;
    Vec2 _initPos{};
    RoutineHandle _flight;
};

}  // namespace sr
