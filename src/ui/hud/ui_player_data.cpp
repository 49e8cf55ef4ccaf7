/*
 * Drives the main display: coins, shields, stars, fuel, the speed needle and the VIP border.
 * OnStart wires the session's values to the handlers, and each completed join renews one-shot
 * listeners that take fresh starting values from the first ship, race and profile. Old counts of
 * shields and barrels are kept so that the end of a prize flight can tell a gauge that was already
 * full from one that has just filled. Full gauges, coin gains and the VIP border share one bump
 * animation, which OnFrame advances. The rules themselves come from HudRules.
 */
#include "ui/hud/ui_player_data.h"

#include <cmath>
#include <numbers>

#include "config/game_model.h"
#include "config/records/m_game_item.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_manager.h"
#include "meta/chests/item_to_hud.h"
#include "meta/collections/collection_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "session/ui_avatar_fb.h"
#include "ship/ship_manager.h"
#include "shop/offers/subscription_offers.h"
#include "slot/raids/attack_online_notification.h"
#include "ui/hud/ui_text_grossing.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {

constexpr float kBumpSeconds = 0.3f;
constexpr float kBumpScale = 0.22f;
constexpr Seconds kVipBorderDelay{0.3};

Node* ParentOf(Node* node) {
    return node ? node->Parent() : nullptr;
}

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

/// Hears the first non-empty value of `source` (the current one, or the next) once; `slot` keeps the binding until
/// the next join renews it.
template <class T, class F>
void Once(Owner& owner, Subscription& slot, const Reactive<T>& source, F act) {
    // Drops the listener of an earlier call, so two of them cannot both act on the next value.
    slot.Dispose();
    // The handler may run inside Subscribe, before slot holds the new binding, so a flag ends it
    // rather than a dispose. The flag is shared because the handler may be copied, and an empty
    // value does not use it up.
    auto done = std::make_shared<bool>(false);
    slot = source.Subscribe(owner, [done, act](const T& value) {
        if (*done || !value) return;
        *done = true;
        act(value);
    });
}

}  // namespace

// Being static, these commands can be executed without a pointer to the display; UIHeaderPopUps
// raises the star counter this way.
Command<> UIPlayerData::UpdateStarCounter;
Command<> UIPlayerData::EndFuelAnimation;
Command<> UIPlayerData::EndShieldAnimation;
Reactive<bool> UIPlayerData::FuelFull{false};
Reactive<bool> UIPlayerData::ShieldsFull{false};

void UIPlayerData::OnStart() {
    UpdateStarCounter.Subscribe(*this, [this] { IncrementStarCounter(); });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile) return;
        const bool subscribed = profile->has_subscription();
        // With an energy limit in the profile, the present shields become the count that the next
        // shield prize is compared with. The limit for full comes from this profile, as
        // _vipIsActive is updated only further down.
        if (profile->energylimit() != 0) {
            _oldShieldsCount = GameManager::Shields.Get();
            ShieldsFull.Set(HudRules::IsFull(_oldShieldsCount, subscribed));
        }
        const MSubscription* record = GameManager::Subscription();
        ShowBorder(HudRules::VipBorder(subscribed, record ? std::optional<int>(record->Period) : std::nullopt,
                                       _canChangeBorder));
        SetActive(_shieldsPlus, !subscribed);
        if (_shields.size() > 3) SetActive(ParentOf(_shields[3]), subscribed);
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) {
        HandlePageChanged(page);
        if (page == UINavigation::Page::SlotMachine) PlayFuelAnimation();
    });
    // After an attack the comparison starts again from the shields held now, not from those before
    // it.
    AttackOnlineNotification::Attacked.Subscribe(*this, [this] {
        _oldShieldsCount = GameManager::Shields.Get();
        ShieldsFull.Set(HudRules::IsFull(_oldShieldsCount, _vipIsActive));
    });
    CollectionManager::Stars.Subscribe(*this, [this](int) { UpdateStarCount(); });
    GameManager::Money.Subscribe(*this, [this](std::int64_t value) { HandleMoney(value); });
    GameManager::Shields.Subscribe(*this, [this](int value) { HandleShields(value); });
    SetActive(_shieldsPlus, true);
    if (_shields.size() > 3) SetActive(ParentOf(_shields[3]), false);
    ProfileService::Current.Subscribe(*this,
                                      [this](const ProfileService::ProfilePtr& profile) { HandleProfile(profile); });
    GameManager::AddToDisableWhenSubscription({_disabledOnSubscription.begin(), _disabledOnSubscription.end()});
    EndFuelAnimation.Subscribe(*this, [this] { ShowFuelAnimation(); });
    EndShieldAnimation.Subscribe(*this, [this] { ShowShieldAnimation(); });
    GameManager::OnEvent.Subscribe(*this, [this](const auto& event) {
        const MEvent* record =
            event && GameModel::Project ? GameModel::Project->Event(EventType(event->type())) : nullptr;
        if (!record || record->Type != EventType::Hole) return;
        // Takes the barrel count anew from the race. It shares its slot with the listener made on
        // a join, so whichever is set later replaces the other.
        Once(*this, _raceOnJoin, SailraceManager::RxData, [this](const SailraceManager::RacePtr&) { UpdateOldFuel(); });
    });
    Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [this] { HandleCompleteJoin(); });
    RegisterFlightTargets();
    WriteStars();
}

void UIPlayerData::RegisterFlightTargets() {
    ChestManager* chests = ChestManager::Instance;
    if (!chests) return;
    if (_shieldObject) chests->InitializeShieldAnimation(*_shieldObject);
    if (_fuelObject) chests->InitializeFuelAnimation(*_fuelObject);
    if (_goldObject) chests->InitializeCoinAnimation(*_goldObject);
    if (_avatar) chests->InitializeAvatarAnimation(_avatar->GetNode());
    if (_starsObject) chests->InitializeStarAnimation(*_starsObject);
}

// The flight of the VIP window is aimed at the avatar when both exist, but the border turns either
// way. Cancelling first restarts the 0.3 second delay, so repeated calls end in one animation.
void UIPlayerData::TurnBorderToVip() {
    if (GettingVip* window = GettingVip::Instance; window && _avatar) {
        if (ItemToHUD* flight = window->_flighToHud.TryGet()) flight->InitializeToHUDPoint(_avatar->GetNode());
    }
    Cancel("PlayVipBorderAnimation");
    After("PlayVipBorderAnimation", kVipBorderDelay, [this] { PlayVipBorderAnimation(); });
}

void UIPlayerData::HandleCompleteJoin() {
    Once(*this, _shipOnJoin, ShipManager::RxData, [this](const ShipManager::ShipPtr&) {
        UpdateStarCount();
        HandlePageChanged(UINavigation::RxCurrent.Get());
    });
    Once(*this, _raceOnJoin, SailraceManager::RxData, [this](const SailraceManager::RacePtr&) { UpdateOldFuel(); });
    Once(*this, _profileOnJoin, GameManager::RxData, [this](const GameManager::Profile& profile) {
        // A listener left from the previous join would otherwise turn the border a second time.
        _vipWindowClosed.Dispose();
        if (profile->has_subscription()) {
            TurnBorderToVip();
            // Set now rather than after the delay, so a profile push in between may already show
            // the border.
            _canChangeBorder = true;
            return;
        }
        // Without a subscription the border turns once the VIP welcome window first closes.
        auto done = std::make_shared<bool>(false);
        _vipWindowClosed = GettingVip::OnBorderChange.Subscribe(*this, [this, done] {
            if (*done) return;
            *done = true;
            TurnBorderToVip();
        });
    });
}

void UIPlayerData::HandleProfile(const ProfileService::ProfilePtr& profile) {
    if (profile && _avatar) _avatar->LoadAvatar(profile);
}

void UIPlayerData::HandleMoney(std::int64_t value) {
    // Only a gain is celebrated: 500 to 800 bumps the coins, while 800 to 300 just changes the
    // number.
    if (_oldMoneyValue < value) {
        Bump(_moneyBump);
        if (_coinTurn) _coinTurn->EnableAnim();
    }
    if (_money) _money->StartAnimation(value, _oldMoneyValue, true, false, "");
    // Stored last, because the gain test and the number animation above both need the previous
    // amount.
    _oldMoneyValue = value;
}

// A change of shields leads to Empty or Idle, never Full. Leaving Full here also lets
// ShowShieldAnimation play it again later, since PlayShield ignores a state that is already set.
void UIPlayerData::HandleShields(int value) {
    for (std::size_t i = 0; i < _shields.size(); ++i) SetActive(_shields[i], static_cast<int>(i) < value);
    PlayShield(HudRules::ShieldsAfterChange(value));
}

// Runs at the end of a shield flight. Without VIP, 3 before and 3 now plays Full, because the
// prize found no room; 2 before and 3 now does not. The old count is replaced only after that
// comparison.
void UIPlayerData::ShowShieldAnimation() {
    const int now = GameManager::Shields.Get();
    if (HudRules::PlaysFull(_oldShieldsCount, now, _vipIsActive)) PlayShield(HudRules::Gauge::Full);
    _oldShieldsCount = now;
    ShieldsFull.Set(HudRules::IsFull(now, _vipIsActive));
}

// Raises the shown number without touching the ship's data. The next UpdateStarCount computes the
// total afresh and overwrites it, so the two do not add up.
void UIPlayerData::IncrementStarCounter() {
    ++_stars;
    WriteStars();
}

void UIPlayerData::UpdateStarCount() {
    const ShipManager::ShipPtr& ship = ShipManager::Data;
    if (!ship) return;
    std::vector<int> pieces;
    for (const auto& piece : ship->roomupgrades()) pieces.push_back(piece.current());
    _stars =
        HudRules::StarTotal(ship->currentroom(), ship->wallupgrade().current(), pieces, CollectionManager::Stars.Get());
    WriteStars();
}

void UIPlayerData::WriteStars() {
    const std::string text = std::to_string(_stars);
    if (_starsCount) _starsCount->SetText(text);
    if (_starsPopUpCount) _starsPopUpCount->SetText(text);
}

bool UIPlayerData::InRace() const {
    return ShipManager::Data && ShipManager::Data->sailrace() != 0;
}

void UIPlayerData::HandlePageChanged(UINavigation::Page page) {
    const HudRules::Blocks blocks = HudRules::BlocksFor(page == UINavigation::Page::Sailrace, InRace());
    SetActive(_fuelObject, blocks.fuel);
    SetActive(_starsObject, blocks.stars);
    SetActive(_goldObject, true);
    SetActive(_shieldObject, true);
    SetActive(_distanceObject, blocks.distance);
    SetActive(_speedObject, blocks.speed);
}

// The ship is set first because the base redraw and PlayFuelAnimation both read it. The page's
// blocks are worked out again at the end, as a race can begin or end without a page change.
void UIPlayerData::HandleSailraceData() {
    SetShip(OwnShip());
    if (GameModel::Project) {
        const MEvent* wind = GameModel::Project->Event(EventType::Wind);
        const MEvent* storm = GameModel::Project->Event(EventType::Storm);
        if (_distanceWindText && wind) _distanceWindText->SetText(std::to_string(wind->Value));
        if (_distanceStormText && storm) _distanceStormText->SetText(std::to_string(storm->Value));
    }
    PlayerShipStats::HandleSailraceData();
    if (SailraceManager::Data) UpdateArrow();
    PlayFuelAnimation();
    HandlePageChanged(UINavigation::RxCurrent.Get());
}

void UIPlayerData::UpdateArrow() {
    const Protocol::SailraceShip* own = SailraceManager::CurrentShip();
    // With an empty tank the needle keeps its last angle.
    if (!own || own->fuel() == 0 || !_speedArrow) return;
    _speedArrow->SetRotation(HudRules::ArrowAngle(own->boost(), own->crash()));
}

// A new call cancels the pending one, so the last delay given decides when the needle and the
// numbers catch up.
void UIPlayerData::InvokeEventEnd(Seconds delay) {
    Cancel("SetEventEnd");
    After("SetEventEnd", delay, [this] {
        UpdateArrow();
        UpdateSpeedAndDistance();
    });
}

// Needs both the ship's data, for the race flag, and the race ship, for its fuel. It runs on each
// race redraw, and PlayFuel drops a repeated state, so the animation does not restart every
// second.
void UIPlayerData::PlayFuelAnimation() {
    if (!ShipManager::Data || !Ship()) return;
    const bool race = InRace();
    const bool empty = HudRules::FuelEmpty(race, Ship()->fuel());
    SetActive(_defaultFuelIcon, !empty);
    SetActive(_emptyFuelIcon, empty);
    if (const auto next = HudRules::FuelAfterRedraw(_fuelState, race, empty)) PlayFuel(*next);
}

bool UIPlayerData::FuelIsFull() const {
    if (!Ship()) return false;
    return HudRules::IsFull(SailraceUtil::FuelCount(*Ship()), GameManager::Subscription() != nullptr);
}

void UIPlayerData::ShowFuelAnimation() {
    if (!GameModel::Project || !Ship()) return;
    // The old barrel count must still be the one from before the prize, which is why UpdateOldFuel
    // comes after this test.
    if (FuelIsFull() && _oldBarrelCount == SailraceUtil::FuelCount(*Ship())) PlayFuel(HudRules::Gauge::Full);
    UpdateOldFuel();
}

void UIPlayerData::UpdateOldFuel() {
    // No ship counts as 0 barrels, which is never full, so FuelFull turns false.
    _oldBarrelCount = Ship() ? SailraceUtil::FuelCount(*Ship()) : 0;
    FuelFull.Set(HudRules::IsFull(_oldBarrelCount, _vipIsActive));
}

void UIPlayerData::PlayVipBorderAnimation() {
    _canChangeBorder = true;
    ShowBorder(GameManager::Subscription() != nullptr);
}

void UIPlayerData::ShowBorder(bool vip) {
    // Set before the early return because it also chooses between the limits of three and four
    // units for the shields and for FuelFull.
    _vipIsActive = vip;
    if (_vipBorderShown == vip) return;
    _vipBorderShown = vip;
    SetActive(_defaultBorder, !vip);
    SetActive(_vipBorder, vip);
    if (vip) Bump(_vipBorder);
}

void UIPlayerData::PlayFuel(HudRules::Gauge gauge) {
    if (_fuelState == gauge) return;
    _fuelState = gauge;
    if (gauge == HudRules::Gauge::Full) Bump(_fuelObject);
}

void UIPlayerData::PlayShield(HudRules::Gauge gauge) {
    if (_shieldState == gauge) return;
    _shieldState = gauge;
    if (gauge == HudRules::Gauge::Full) Bump(_shieldObject);
}

// One node bumps at a time. A node interrupted midway is put back to scale 1, since OnFrame will
// no longer touch it; bumping the same node again restarts its curve.
void UIPlayerData::Bump(Node* node) {
    if (!node) return;
    if (_bumping && _bumping != node) _bumping->SetScale(1.0f);
    _bumping = node;
    _bump = 0;
}

// The scale follows half a sine wave: at 0.15 of 0.3 seconds t is 0.5 and the scale peaks at 1.22.
// Capping t at 1 makes the final frame land on the normal size, after which a negative _bump marks
// the animation as idle. Unscaled time keeps it running at the same pace when the game's time
// scale changes.
void UIPlayerData::OnFrame() {
    if (_bump < 0 || !_bumping) return;
    _bump += static_cast<float>(Time::UnscaledDelta().count());
    const float t = std::min(1.0f, _bump / kBumpSeconds);
    _bumping->SetScale(1.0f + kBumpScale * std::sin(std::numbers::pi_v<float> * t));
    if (t >= 1) _bump = -1;
}

}  // namespace sr
