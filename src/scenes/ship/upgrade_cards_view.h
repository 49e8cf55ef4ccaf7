#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Button;
class Image;
class Label;
class Node;
class UIElement;

/// One card of the upgrade panel: the stars its piece has earned, the picture of the next level, the price (or
/// the free-upgrade count, or a check when finished) and a background that tells whether the upgrade can be
/// bought, needs a repair, is locked or is done. Tapping it asks the home ship to buy.
class UpgradeCard : public Component {
public:
    static constexpr int kStars = 5;

    // Set by the scene.
    Ref<Button> _gradeButton;
    Ref<Image> _background;
    std::vector<Ref<Image>> _upgradeStars;
    Ref<Image> _nextItemImage;
    Ref<Node> _pricePlaque;
    Ref<Label> _priceText;
    Ref<Image> _priceIcon;
    Ref<Node> _completeCheck;
    Ref<Node> _lock;
    Ref<Label> _freeUpgradeText;
    Ref<Node> _fixTape;
    Ref<Node> _border;
    Ref<Node> _notif;
    Ref<Node> _popUpLocked;  // over the card while its level is locked
    Ref<Label> _popUpLockedText;

    void UpdateCard(int index, int stars, SpritePtr picture, std::int64_t price, std::int64_t coins, bool damaged,
                    bool engine, bool locked, int freeUpgrades);
    void BuyUpgrade();
    /// What the locked pop-up says: from which cabin on the level opens.
    void SetLockedRoom(int room);

    [[nodiscard]] int Index() const { return _index; }

protected:
    void OnCreate() override;

private:
    void UpdatePrice(std::int64_t price, bool locked, int freeUpgrades);
    void SwitchBackground(std::int64_t price, std::int64_t coins, bool damaged, bool locked, bool free);

    int _index = 0;
    bool _isEngine = false;
    std::int64_t _lastPrice = 0;
    Subscription _switch;
};

/// The cards panel under the ship: one card per piece of the current room and one for its wall, or the engine's
/// card alone, refilled from every pushed ship and every change of the player's coins.
class HomeShipUpgrades : public Component {
public:
    // Set by the scene.
    std::vector<Ref<UpgradeCard>> _upgradeCards;
    Ref<UIElement> _element;  // ("Upgrades", "Homeship"), visible from the start

    void InitializeCards();
    /// The engine's one card, or the room's cards: the panel slides out, is refilled, and slides back in.
    void SwitchUpgrades(bool engine);

protected:
    void OnStart() override;

private:
    void ShowRoomUpgrades();
    void ShowEngineUpgrades();
    /// The first card stands in the middle of the row while it is the engine's one card, at its own place otherwise.
    void PlaceFrontCard(bool centred);

    bool _isEngine = false;
    std::optional<Vec2> _frontHome;
    Subscription _switch;
};

}  // namespace sr
