/*
 * Moves a picture from its resting place to a HUD target in a routine that a new start or a reset
 * stops. The target must be set before StartFlyToHud, which otherwise does nothing more than end
 * the running flight.
 */
#include "meta/chests/item_to_hud.h"

#include <glm/geometric.hpp>

#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"

namespace sr {

namespace {

constexpr float kShareASecond = 5;
// Canvas units from the target at which the picture counts as arrived.
constexpr float kArrived = 12;

}  // namespace

void ItemToHUD::OnStart() {
    if (_itemToHudAnimation) {
        _initPos = _itemToHudAnimation->WorldPosition();
        _itemToHudAnimation->SetActive(false);
    }
}

void ItemToHUD::ResetPosition() {
    // Stopped first, or the routine would move the picture again on its next frame.
    _flight.Stop();
    if (!_itemToHudAnimation) return;
    _itemToHudAnimation->SetWorldPosition(_initPos);
    _itemToHudAnimation->SetActive(false);
}

void ItemToHUD::StartFlyToHud() {
    _flight.Stop();
    if (!_itemToHudAnimation || !_toFlightToHUDAnimationAnchor || !GetNode().ActiveInHierarchy()) return;
    _flight = Run(Fly());
}

Routine ItemToHUD::Fly() {
    _itemToHudAnimation->SetWorldPosition(_initPos);
    _itemToHudAnimation->SetActive(true);
    co_await Wait(_delay);
    // Checked once, after the delay; a wheel that appears during the glide does not stop it.
    if (UIElements::Current().IsVisible("BonusWheel", "Main")) co_return;
    // Both references are tested again after each frame, since either node may go away while the
    // routine is suspended.
    while (_itemToHudAnimation && _toFlightToHUDAnimationAnchor) {
        const Vec2 target = _toFlightToHUDAnimationAnchor->WorldPosition();
        const Vec2 at = _itemToHudAnimation->WorldPosition();
        if (glm::length(target - at) <= kArrived) break;
        const float step = Time::DeltaSeconds() * kShareASecond;
        _itemToHudAnimation->SetWorldPosition(at + (target - at) * step);
        co_await NextFrame();
    }
    if (_itemToHudAnimation) _itemToHudAnimation->SetActive(false);
}

}  // namespace sr
