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
constexpr float kBoostAngle = -94.7143f;
constexpr float kCrashAngle = 119.9569f;
constexpr int kStarsPerRoom = 30;
constexpr const char* kIdle = "New State";
constexpr const char* kFuelFull = "Fuel_full_animation";
constexpr const char* kFuelEmpty = "fuel_empty";
constexpr const char* kShieldEmpty = "Shield_empty";
constexpr const char* kShieldFull = "Shield_full_animation";
constexpr const char* kAnimateToVip = "AnimateToVip";
constexpr const char* kSwitchToDefault = "SwitchToDefault";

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
    slot.Dispose();
    auto done = std::make_shared<bool>(false);
    slot = source.Subscribe(owner, [done, act](const T& value) {
        if (*done || !value) return;
        *done = true;
        act(value);
    });
}

}  // namespace

Command<> UIPlayerData::UpdateStarCounter;
Command<> UIPlayerData::EndFuelAnimation;
Command<> UIPlayerData::EndShieldAnimation;
Reactive<bool> UIPlayerData::FuelFull{false};
Reactive<bool> UIPlayerData::ShieldsFull{false};

int UIPlayerData::StarTotal(int currentRoom, int wallLevel, const std::vector<int>& pieceLevels, int collectionStars) {
    int total = kStarsPerRoom * std::max(0, currentRoom) + std::max(0, wallLevel + 1);
    for (int level : pieceLevels) total += std::max(0, level + 1);
    return total + collectionStars;
}

float UIPlayerData::ArrowAngle(int boost, int crash) {
    if (crash > 0) return kCrashAngle;
    if (boost > 0) return kBoostAngle;
    return 0;
}

void UIPlayerData::OnStart() {
    UpdateStarCounter.Subscribe(*this, [this] { IncrementStarCounter(); });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile) return;
        const bool subscribed = profile->has_subscription();
        if (profile->energylimit() != 0) {
            _oldShieldsCount = GameManager::Shields.Get();
            ShieldsFull.Set(IsFull(_oldShieldsCount, subscribed));
        }
        // A subscription the configuration does not know keeps the default border.
        const MSubscription* record = GameManager::Subscription();
        ShowBorder(subscribed && record && (_canChangeBorder || record->Period >= 2));
        SetActive(_shieldsPlus, !subscribed);
        if (_shields.size() > 3) SetActive(ParentOf(_shields[3]), subscribed);
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) {
        HandlePageChanged(page);
        if (page == UINavigation::Page::SlotMachine) PlayFuelAnimation();
    });
    AttackOnlineNotification::Attacked.Subscribe(*this, [this] {
        _oldShieldsCount = GameManager::Shields.Get();
        ShieldsFull.Set(IsFull(_oldShieldsCount, _vipIsActive));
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
        _vipWindowClosed.Dispose();
        if (profile->has_subscription()) {
            TurnBorderToVip();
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
    if (_oldMoneyValue < value) {
        Bump(_moneyBump);
        if (_coinTurn) _coinTurn->EnableAnim();
    }
    if (_money) _money->StartAnimation(value, _oldMoneyValue, true, false, "");
    _oldMoneyValue = value;
}

void UIPlayerData::HandleShields(int value) {
    for (std::size_t i = 0; i < _shields.size(); ++i) SetActive(_shields[i], static_cast<int>(i) < value);
    if (value != 0) {
        _shieldState = kIdle;
    } else {
        PlayShield(kShieldEmpty);
    }
}

void UIPlayerData::ShowShieldAnimation() {
    const int now = GameManager::Shields.Get();
    if (now == _oldShieldsCount && IsFull(now, _vipIsActive)) PlayShield(kShieldFull);
    _oldShieldsCount = now;
    ShieldsFull.Set(IsFull(now, _vipIsActive));
}

void UIPlayerData::IncrementStarCounter() {
    ++_stars;
    WriteStars();
}

void UIPlayerData::UpdateStarCount() {
    const ShipManager::ShipPtr& ship = ShipManager::Data;
    if (!ship) return;
    std::vector<int> pieces;
    for (const auto& piece : ship->roomupgrades()) pieces.push_back(piece.current());
    _stars = StarTotal(ship->currentroom(), ship->wallupgrade().current(), pieces, CollectionManager::Stars.Get());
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
    const bool race = InRace();
    const bool racePage = page == UINavigation::Page::Sailrace;
    SetActive(_fuelObject, race);
    SetActive(_starsObject, !racePage);
    SetActive(_goldObject, true);
    SetActive(_shieldObject, true);
    SetActive(_distanceObject, racePage && race);
    SetActive(_speedObject, racePage && race);
}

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
    if (!own || own->fuel() == 0 || !_speedArrow) return;
    _speedArrow->SetRotation(ArrowAngle(own->boost(), own->crash()));
}

void UIPlayerData::InvokeEventEnd(Seconds delay) {
    Cancel("SetEventEnd");
    After("SetEventEnd", delay, [this] {
        UpdateArrow();
        UpdateSpeedAndDistance();
    });
}

void UIPlayerData::PlayFuelAnimation() {
    if (!ShipManager::Data || !Ship()) return;
    const bool race = InRace();
    const bool empty = race && Ship()->fuel() == 0;
    SetActive(_defaultFuelIcon, !empty);
    SetActive(_emptyFuelIcon, empty);
    if (empty) {
        PlayFuel(kFuelEmpty);
    } else if (_fuelState != kIdle && !(race && _fuelState == kFuelFull)) {
        PlayFuel(kIdle);
    }
}

bool UIPlayerData::FuelIsFull() const {
    if (!Ship()) return false;
    return SailraceUtil::FuelCount(*Ship()) == (GameManager::Subscription() ? 4 : 3);
}

void UIPlayerData::ShowFuelAnimation() {
    if (!GameModel::Project || !Ship()) return;
    if (FuelIsFull() && _oldBarrelCount == SailraceUtil::FuelCount(*Ship())) PlayFuel(kFuelFull);
    UpdateOldFuel();
}

void UIPlayerData::UpdateOldFuel() {
    _oldBarrelCount = Ship() ? SailraceUtil::FuelCount(*Ship()) : 0;
    FuelFull.Set(IsFull(_oldBarrelCount, _vipIsActive));
}

void UIPlayerData::PlayVipBorderAnimation() {
    _canChangeBorder = true;
    ShowBorder(GameManager::Subscription() != nullptr);
}

void UIPlayerData::ShowBorder(bool vip) {
    _vipIsActive = vip;
    const std::string trigger = vip ? kAnimateToVip : kSwitchToDefault;
    if (trigger == _borderTrigger) return;
    _borderTrigger = trigger;
    SetActive(_defaultBorder, !vip);
    SetActive(_vipBorder, vip);
    if (vip) Bump(_vipBorder);
}

void UIPlayerData::PlayFuel(const std::string& state) {
    if (_fuelState == state) return;
    _fuelState = state;
    if (state == kFuelFull) Bump(_fuelObject);
}

void UIPlayerData::PlayShield(const std::string& state) {
    if (_shieldState == state) return;
    _shieldState = state;
    if (state == kShieldFull) Bump(_shieldObject);
}

void UIPlayerData::Bump(Node* node) {
    if (!node) return;
    if (_bumping && _bumping != node) _bumping->SetScale(1.0f);
    _bumping = node;
    _bump = 0;
}

void UIPlayerData::OnFrame() {
    if (_bump < 0 || !_bumping) return;
    _bump += static_cast<float>(Time::UnscaledDelta().count());
    const float t = std::min(1.0f, _bump / kBumpSeconds);
    _bumping->SetScale(1.0f + kBumpScale * std::sin(std::numbers::pi_v<float> * t));
    if (t >= 1) _bump = -1;
}

}  // namespace sr
