#pragma once

#include <map>
#include <string>

#include "base/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class ItemToHUD;
enum class ItemType : int;

/// The chest art and the flights of won items to the HUD. The first instance made is the one every screen
/// reaches; HUD widgets hand it their counters as the flights' targets, and an item leaving the chest screen
/// starts the flight of its kind.
class ChestManager : public Component {
public:
    static ChestManager* Instance;
    /// Raised for a one-day VIP item shown on the chest screen; the subscription offers show their window.
    static Command<> OnShowOneDayVip;

    /// The picture of that name in the chest art, or "Quest_wood" when there is none.
    [[nodiscard]] SpritePtr GetImage(const std::string& name) const;
    void ShowOneDayVip();

    void InitializeCoinAnimation(Node& target) { Target(_coinAnimation, target); }
    void InitializeFuelAnimation(Node& target) { Target(_fuelAnimation, target); }
    void InitializeShieldAnimation(Node& target) { Target(_shieldAnimation, target); }
    void InitializeEnergyAnimation(Node& target) { Target(_energyAnimation, target); }
    void InitializeAvatarAnimation(Node& target) { Target(_avatarAnimation, target); }
    void InitializeBonusWheelAnimation(Node& target) { Target(_bonusWheelAnimation, target); }
    void InitializeStarAnimation(Node& target) { Target(_starAnimation, target); }
    void InitializeFoodAnimation(Node& target) { Target(_foodAnimation, target); }
    void InitializeExpAnimation(Node& target) { Target(_expAnimation, target); }
    void InitializeCouponAnimation(Node& target) { Target(_couponAnimation, target); }
    void InitializeCardAnimation(Node& /*target*/) {}

    /// The flight of an item type's name; null for a kind that does not fly.
    [[nodiscard]] ItemToHUD* Flight(const std::string& type) const;

    // Set by the scene.
    std::string _atlas = "chests";
    Ref<ItemToHUD> _coinAnimation, _fuelAnimation, _shieldAnimation, _energyAnimation, _avatarAnimation,
        _bonusWheelAnimation, _starAnimation, _foodAnimation, _expAnimation, _couponAnimation;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Target(Ref<ItemToHUD>& flight, Node& target);
};

}  // namespace sr
