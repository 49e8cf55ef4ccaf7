#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "ui/hud/hud_rules.h"
#include "ui/hud/player_ship_stats.h"
#include "ui/ui_navigation.h"

namespace sr {

class Label;
class SpriteAnimation;
class Node;
class UIAvatarFB;
class UITextGrossing;

/// The main screen's head-up display: counting coins that bump when they rise, shield pips with the plus, the star
/// count, the avatar with its default or VIP border, and which blocks show on which page. In a race it also shows
/// the fuel and, on the race page, the distance, the speed with its needle and the wind and storm of the sea.
/// `HudRules` decides what each of them shows; this class applies it to the nodes and plays the animations.
class UIPlayerData : public PlayerShipStats {
public:
    // Set by the scene.
    Node* _fuelObject = nullptr;
    Node* _starsObject = nullptr;
    Node* _goldObject = nullptr;
    Node* _shieldObject = nullptr;
    Node* _distanceObject = nullptr;
    Node* _speedObject = nullptr;
    Node* _speedArrow = nullptr;
    Label* _starsCount = nullptr;
    Label* _starsPopUpCount = nullptr;
    Label* _distanceWindText = nullptr;
    Label* _distanceStormText = nullptr;
    UITextGrossing* _money = nullptr;
    Node* _moneyBump = nullptr;            // what swells when coins rise
    SpriteAnimation* _coinTurn = nullptr;  // the coin that turns once when coins rise
    std::vector<Node*> _shields;           // the fourth sits under a parent of its own, shown with a subscription
    Node* _shieldsPlus = nullptr;
    std::vector<Node*> _disabledOnSubscription;
    UIAvatarFB* _avatar = nullptr;
    Node* _defaultFuelIcon = nullptr;
    Node* _emptyFuelIcon = nullptr;
    Node* _defaultBorder = nullptr;
    Node* _vipBorder = nullptr;

    /// Adds one star to the counter (each star pop-up executes it as it goes).
    static Command<> UpdateStarCounter;
    static Command<> EndFuelAnimation;
    static Command<> EndShieldAnimation;
    static Reactive<bool> FuelFull;
    static Reactive<bool> ShieldsFull;

    void HandleProfile(const std::shared_ptr<Velmora::Protocol::Profile>& profile);
    void HandleMoney(std::int64_t value);
    void HandleShields(int value);
    void IncrementStarCounter();
    void UpdateStarCount();
    void HandlePageChanged(UINavigation::Page page);
    void PlayVipBorderAnimation();
    void ShowShieldAnimation();
    void ShowFuelAnimation();
    void PlayFuelAnimation();
    void UpdateOldFuel();
    void UpdateArrow();
    [[nodiscard]] bool FuelIsFull() const;
    /// Redraws the needle and the numbers after `delay`, when a race event's animation has played.
    void InvokeEventEnd(Seconds delay);
    [[nodiscard]] int Stars() const { return _stars; }

protected:
    void OnStart() override;
    void OnFrame() override;
    void HandleSailraceData() override;

private:
    void HandleCompleteJoin();
    /// The VIP welcome window's badge flies to the avatar, and the border turns 0.3 s later.
    void TurnBorderToVip();
    void RegisterFlightTargets();
    void ShowBorder(bool vip);
    void WriteStars();
    void PlayFuel(HudRules::Gauge gauge);
    void PlayShield(HudRules::Gauge gauge);
    void Bump(Node* node);
    [[nodiscard]] bool InRace() const;

    bool _vipIsActive = false;
    bool _canChangeBorder = false;
    int _oldShieldsCount = 0;
    int _oldBarrelCount = 0;
    std::int64_t _oldMoneyValue = 0;
    int _stars = 0;
    HudRules::Gauge _fuelState = HudRules::Gauge::Idle;
    HudRules::Gauge _shieldState = HudRules::Gauge::Idle;
    std::optional<bool> _vipBorderShown;  // the border's last change
    Node* _bumping = nullptr;
    float _bump = -1;  // seconds into the bump; below 0 while still
    Subscription _vipWindowClosed;
    Subscription _shipOnJoin;
    Subscription _raceOnJoin;
    Subscription _profileOnJoin;
};

}  // namespace sr
