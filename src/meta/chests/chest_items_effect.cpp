/*
 * Flies coins to the HUD and queues the animations of an active subscription. Once the stored
 * preferences arrive, the first profile with a subscription queues them, and the daily timer
 * running out later queues the coins again. Queueing the coins sets `_vip`; StartFlyToHud reads it
 * to choose the flight, and Fly clears it as the coins appear. Plain and VIP flights share one
 * routine handle, so a new flight replaces the one under way.
 */
#include "meta/chests/chest_items_effect.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "config/records/game_enums.h"
#include "config/records/m_offer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "net/storage_handler.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kFlightDelay{1};
constexpr Seconds kAfterArrival{0.5};
constexpr Seconds kPageLook{1};
// Canvas units from the target at which the coins count as arrived.
constexpr float kArrived = 12;
constexpr float kShareASecond = 5;
constexpr const char* kCategory = "Animation";
constexpr int kEnergyLimitType = static_cast<int>(ItemType::EnergyLimit);
constexpr const char* kFakeChest = "upgrade_complete";

bool SubscriptionActive() {
    return GameManager::Data && GameManager::Data->HasSubscription() && GameManager::Subscription();
}

}  // namespace

ChestItemsEffect* ChestItemsEffect::Instance = nullptr;

void ChestItemsEffect::OnCreate() {
    // The first instance keeps the slot, and OnDestroy empties it only for that same instance, so
    // a duplicate that goes away leaves it alone.
    if (!Instance) Instance = this;
}

void ChestItemsEffect::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ChestItemsEffect::OnStart() {
    if (_moneyToHudAnimation) {
        // Read before a flight can move the node, since each flight starts again from here.
        _initPos = _moneyToHudAnimation->WorldPosition();
        _moneyToHudAnimation->SetActive(false);
    }
    // The chest screen's own coins end any VIP flight that was due.
    if (UIElement* money = UIElements::Current().First("Money", "Chest")) {
        money->onOutFinish.Subscribe(*this, [this] {
            if (UINavigation::InSlotMachinePage()) _vip = false;
        });
    }
    _prefsWait = Corvex::StorageHandler::Prefs.Subscribe(*this, [this](const std::shared_ptr<Json>& prefs) {
        // Preferences can be null or be published again; `_started` keeps AfterPrefs from
        // subscribing twice.
        if (!prefs || _started) return;
        _started = true;
        AfterPrefs();
    });
}

void ChestItemsEffect::AfterPrefs() {
    // The first game state with a subscription queues the subscription's animations.
    _profileWait = GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        // Once a run: the subscription's own wait may still be forming when the current profile is replayed.
        if (_vipQueued || !profile || !SubscriptionActive()) return;
        _vipQueued = true;
        _profileWait.Dispose();
        QueueVip();
        // With the popups of the slot page gone, the daily coins that are due fly too.
        UINavigation::SlotMachineQueue().Check(*this, [this] {
            if (SubscriptionActive() && !GameManager::RxDailyMoneyTime.Get()) {
                _vip = true;
                UINavigation::ShowInSlotMachine("MoneyToHUD", kCategory);
            }
        });
    });
    GameManager::RxDailyMoneyTime.Subscribe(*this, [this](const QuestManager::TimeLeft& left) {
        if (!UINavigation::InSlotMachinePage() || !SubscriptionActive()) return;
        // Due only on the change from time left to none: a reading with 5 s left and then an empty
        // one makes the coins due, a second empty one does not, nor does an empty first reading.
        // Readings that return above are not recorded, so the comparison is with the last one
        // taken on the slot page with a subscription.
        const bool due = !left && _previouseTime && *_previouseTime;
        _previouseTime = left;
        if (!due) return;
        _vip = true;
        UINavigation::ShowInSlotMachine("MoneyToHUD", kCategory);
    });
}

void ChestItemsEffect::QueueVip() {
    const MSubscription* record = GameManager::Subscription();
    if (!record) return;
    _vip = true;
    UINavigation::ShowInSlotMachine("MoneyToHUD", kCategory);
    if (ShipManager::Data && ShipManager::Data->sailrace() != 0 && record->Fuel > 0) {
        UINavigation::ShowInSlotMachine("FuelLimitUnlock", kCategory);
    }
    if (record->Shield > 0) UINavigation::ShowInSlotMachine("ShieldLimitUnlock", kCategory);
    if (record->AddSpins > 0) {
        // The callback may run after this method has returned, so it carries the number and not
        // the record.
        const int spins = record->AddSpins;
        UINavigation::SlotMachineQueue().Check(
            *this, [spins] { GameManager::OpenFakeChest(kEnergyLimitType, spins, std::nullopt, kFakeChest); });
    }
}

void ChestItemsEffect::StartFlyToHud() {
    _flight.Stop();
    if (!_moneyToHudAnimation || !GetNode().ActiveInHierarchy()) return;
    // The routine gets its own copy of the flag, so clearing `_vip` later does not change a flight
    // already started.
    _flight = Run(Fly(_vip));
}

Routine ChestItemsEffect::Fly(bool vip) {
    // Checks for the slot page once per `kPageLook`. `_vip` stays set meanwhile, so a restart
    // during the wait is still a VIP flight unless the chest's coins have cleared the flag.
    if (vip) {
        while (!UINavigation::InSlotMachinePage()) co_await Wait(kPageLook);
    }
    const Ref<Node> target =
        vip && _vipToFlightToHUDAnimationAnchor ? _vipToFlightToHUDAnimationAnchor : _toFlightToHUDAnimationAnchor;
    _vip = false;
    _moneyToHudAnimation->SetWorldPosition(_initPos);
    _moneyToHudAnimation->SetActive(true);
    co_await Wait(kFlightDelay);
    while (_moneyToHudAnimation && target) {
        // Read again each frame, so the coins follow a counter that moves.
        const Vec2 to = target->WorldPosition();
        const Vec2 at = _moneyToHudAnimation->WorldPosition();
        if (glm::length(to - at) <= kArrived) break;
        // At 60 frames a second the step is 5/60, about 8% of the remaining way. A frame longer
        // than 0.2 s would give more than 1 and overshoot, so the step is capped to land on the
        // target.
        const float step = std::min(Time::DeltaSeconds() * kShareASecond, 1.0f);
        _moneyToHudAnimation->SetWorldPosition(at + (to - at) * step);
        co_await NextFrame();
    }
    co_await Wait(kAfterArrival);
    if (_moneyToHudAnimation) _moneyToHudAnimation->SetActive(false);
}

}  // namespace sr
