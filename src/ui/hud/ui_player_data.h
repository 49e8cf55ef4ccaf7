#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/scene/component.h"
#include "ui/ui_navigation.h"

namespace sr {

class Label;
class Node;
class UITextGrossing;

/// The main screen's head-up display: counting coins that bump when they rise, shield pips with the plus, the star
/// count, the avatar's default or VIP border, and which blocks show on which page.
class UIPlayerData : public Component {
public:
    // Set by the scene.
    Node* fuelObject = nullptr;
    Node* starsObject = nullptr;
    Node* goldObject = nullptr;
    Node* shieldObject = nullptr;
    Node* distanceObject = nullptr;
    Node* speedObject = nullptr;
    Label* starsCount = nullptr;
    Label* starsPopUpCount = nullptr;
    UITextGrossing* money = nullptr;
    Node* moneyBump = nullptr;   // what swells when coins rise
    std::vector<Node*> shields;  // the fourth sits under a parent of its own, shown with a subscription
    Node* shieldsPlus = nullptr;
    std::vector<Node*> disabledOnSubscription;
    Node* defaultBorder = nullptr;
    Node* vipBorder = nullptr;

    /// Adds one star to the counter (each star pop-up executes it as it goes).
    static Command<> UpdateStarCounter;
    static Command<> EndFuelAnimation;
    static Command<> EndShieldAnimation;
    static Reactive<bool> FuelFull;
    static Reactive<bool> ShieldsFull;
    /// The ship's stars without the collection (30 a finished room, the wall and the pieces); none before a ship.
    static std::function<std::optional<int>()> ShipStars;
    /// The collection's stars.
    static Reactive<int>* CollectionStars;
    /// Whether the player's ship is in a race now.
    static std::function<bool()> InRace;

    /// Every star of a ship: 30 per finished room, plus the current wall and pieces (level + 1 each).
    [[nodiscard]] static int StarTotal(int currentRoom, int wallLevel, const std::vector<int>& pieceLevels,
                                       int collectionStars);
    [[nodiscard]] static bool IsFull(int units, bool vip) { return units == (vip ? 4 : 3); }

    void HandleMoney(std::int64_t value);
    void HandleShields(int value);
    void IncrementStarCounter();
    void UpdateStarCount();
    void HandlePageChanged(UINavigation::Page page);
    void PlayVipBorderAnimation();
    void ShowShieldAnimation();
    [[nodiscard]] int Stars() const { return _stars; }
    [[nodiscard]] bool VipActive() const { return _vipIsActive; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowBorder(bool vip);
    void WriteStars();

    bool _vipIsActive = false;
    bool _canChangeBorder = false;
    int _oldShieldsCount = 0;
    std::int64_t _oldMoneyValue = 0;
    int _stars = 0;
    float _bump = -1;  // seconds into the coin bump; below 0 while still
};

}  // namespace sr
