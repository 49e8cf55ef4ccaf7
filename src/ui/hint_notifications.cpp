/*
 * Keeps the navigation badges in step with the game state by two routes. Named one-second timers
 * recount the slot machine and home ship badges, while the race and collection badges react to
 * page changes and game events. `CountHomeShip` only computes, and `ShowHomeShipUpgrades` draws
 * the result, so the counting rules can change without touching the nodes. The race dot also
 * depends on `TryEnableRaceNotify`, a static hook that may be unset and is tested before each
 * call.
 */
#include "ui/hint_notifications.h"

#include <algorithm>
#include <string>

#include "config/records/m_ship.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "meta/pets/pet.h"
#include "meta/pets/pet_manager.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {
constexpr Seconds kRecount{1};
constexpr Seconds kRaceBadgeDelay{120};
// Starting and cancelling must use the same name, or an old countdown would survive a page change.
constexpr const char* kRaceTimer = "ActivateSailraceNotification";
// A piece or the engine below this level takes a free upgrade.
constexpr int kFreeUpgradeTop = 4;
// Size of a badge that is shown without a number.
constexpr float kQuietScale = 0.66f;

// Null for an index outside the table, which callers read as "no such level", for instance the one
// after the last.
const MUpgradeData* Level(const MShipUpgrade& upgrade, int index) {
    if (index < 0 || index >= int(upgrade.Data.size())) return nullptr;
    return upgrade.Data[std::size_t(index)].get();
}

// True for an empty list too; one pet with a duration set is enough to make it false.
bool NoPetRunning() {
    for (const auto& pet : PetManager::Items)
        if (pet && pet->DurationTime) return false;
    return true;
}

void SetAll(const std::vector<Node*>& nodes, bool active, float scale) {
    for (Node* node : nodes) {
        if (!node) continue;
        node->SetActive(active);
        node->SetScale(scale);
    }
}

// The text is written even when the label is being hidden, so it is never stale when shown again.
void WriteAll(const std::vector<Label*>& labels, int count, bool active) {
    for (Label* label : labels) {
        if (!label) continue;
        label->SetText(std::to_string(count));
        label->GetNode().SetActive(active);
    }
}

}  // namespace

std::function<bool()> HintNotifications::TryEnableRaceNotify;

// Each reason counts once, so the result lies between 0 and 3 however many pets are ready.
int HintNotifications::SlotMachineCount(bool sale, bool petToActivate, bool petToUpgrade) {
    return (sale ? 1 : 0) + (petToActivate ? 1 : 0) + (petToUpgrade ? 1 : 0);
}

void HintNotifications::Draw(Node* badge, Label* text, int count) {
    if (text) text->SetText(std::to_string(count));
    if (badge) badge->SetActive(count > 0);
}

void HintNotifications::OnStart() {
    // The subscription lives on the heap so that the callback can hold its own handle and end
    // itself after the first visit to the race page. This one hides the dot even while
    // `TryEnableRaceNotify` is unset, when `CheckSailraceNotification` returns early.
    auto firstRace = std::make_shared<Subscription>();
    *firstRace = UINavigation::RxCurrent.Subscribe(*this, [this, firstRace](UINavigation::Page page) {
        if (page != UINavigation::Page::Sailrace) return;
        if (SailraceNotification) SailraceNotification->SetActive(false);
        firstRace->Dispose();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) { CheckSailraceNotification(page); });
    SailraceManager::Start.Subscribe(*this, [this](bool started) {
        if (started && SailraceNotification) SailraceNotification->SetActive(true);
    });
    SailraceManager::End.Subscribe(*this, [this](const SailraceManager::EndPtr& end) {
        if (end && SailraceNotification) SailraceNotification->SetActive(true);
    });
    CollectionManager::Notification.Subscribe(*this, [this](int count) { UpdateCollections(count); });
    Every("HomeShipUpgrades", kRecount, kRecount, [this] { ShowHomeShipUpgrades(); });
    Every("SlotmachineNotification", kRecount, kRecount, [this] { CheckSlotmachineNotification(); });
}

void HintNotifications::CheckSlotmachineNotification() {
    const int count =
        SlotMachineCount(GameManager::Sale.Get(), PetManager::CanActivate && NoPetRunning(), PetManager::CanUpgrade);
    Draw(SlotmachineNotification, SlotmachineNotificationText, count);
}

// Rooms and engine are counted apart because each has its own badge; the total then combines them
// under stricter conditions. Nothing is drawn or changed here.
std::optional<HintNotifications::HomeShipCounts> HintNotifications::CountHomeShip() {
    const ShipManager::ShipPtr ship = ShipManager::Data;
    const MShipRoom* room = ShipManager::RoomModel;
    if (!ship || !room) return std::nullopt;
    const std::int64_t money = GameManager::Money.Get();
    const bool free = ship->freeupgrades() > 0;
    HomeShipCounts counts;

    for (int i = 0; i < ship->roomupgrades_size(); ++i) {
        const int current = ship->roomupgrades(i).current();
        // With a free upgrade at hand, price is ignored and each piece below level 4 counts.
        // Otherwise the next level must exist and be affordable: a piece at level 2 looks up index
        // 3, and a price of 500 counts with 500 coins but not with 499.
        if (free) {
            if (current < kFreeUpgradeTop) ++counts.rooms;
        } else if (i < int(room->Upgrades.size()) && room->Upgrades[std::size_t(i)]) {
            const MUpgradeData* next = Level(*room->Upgrades[std::size_t(i)], current + 1);
            if (next && next->Price <= money) ++counts.rooms;
        }
    }
    if (ShipManager::CanUpgradeWall()) ++counts.rooms;

    const Protocol::ShipUpgrade& engine = ship->engineupgrade();
    counts.engineDamaged = engine.isdamaged();
    if (const MShip* model = ShipManager::Model; model && !model->EngineUpgrade.Data.empty()) {
        const int last = int(model->EngineUpgrade.Data.size()) - 1;
        // The index is clamped because the result is dereferenced at once. With five levels and
        // the engine at 4, index 5 would be outside the table, so the last entry's unlock room is
        // used.
        const int unlockAt = Level(model->EngineUpgrade, std::clamp(engine.current() + 1, 0, last))->Unblock;
        const bool reached = ship->currentroom() >= unlockAt;
        // Not clamped, unlike the lookup above: at the top level this is null, and the engine
        // cannot count through the paid branch.
        const MUpgradeData* next = Level(model->EngineUpgrade, engine.current() + 1);
        // A damaged engine never takes the free branch. It goes on to the price test, where half
        // the price is enough: at 1000, a damaged engine counts from 500 coins, an intact one from
        // 1000.
        if (free && engine.current() < kFreeUpgradeTop && reached && !counts.engineDamaged) {
            counts.engine = 1;
        } else if (reached && next) {
            const bool affordable = next->Price <= money || (counts.engineDamaged && money >= next->Price / 2);
            counts.engine = affordable ? 1 : 0;
        }
    }

    const bool raceOpen = SailraceManager::TutorialIsActive.Get();
    // The engine joins the total only once the race is open, though `counts.engine` stays set for
    // the engine's own badge.
    counts.total = counts.rooms + (raceOpen ? counts.engine : 0);
    for (int i = 0; i < ship->roomupgrades_size(); ++i) {
        // Adds at most one for completion, and only for a piece whose predecessor is complete; the
        // first piece has none to wait for.
        if (ShipManager::CanComplete(i) && (i == 0 || ship->roomupgrades(i - 1).iscomplete())) {
            ++counts.total;
            break;
        }
    }
    // The second part matters for a damaged engine that cannot be paid for: the total may be 0,
    // yet the badge still appears, without a number.
    counts.showHomeShip = counts.total > 0 ||
                          (raceOpen && ShipManager::CanUpgradeEngine() && (counts.engine > 0 || counts.engineDamaged));
    return counts;
}

void HintNotifications::ShowHomeShipUpgrades() {
    // The badges keep their last drawing while the ship is unknown.
    const std::optional<HomeShipCounts> counts = CountHomeShip();
    if (!counts) return;
    SetAll(RoomDamagedNotification, counts->rooms > 0, 1);
    WriteAll(RoomDamagedNotificationText, counts->rooms, true);
    // A damaged engine without the coins gives an active node at 0.66 scale with its label hidden;
    // a count of 1 restores full size and shows the label.
    SetAll(EngineNotification, counts->engineDamaged || counts->engine > 0, counts->engine != 0 ? 1 : kQuietScale);
    WriteAll(EngineNotificationText, counts->engine, counts->engine > 0);
    const bool number = counts->total > 0;
    if (HomeShipNotificationText) {
        HomeShipNotificationText->SetText(std::to_string(counts->total));
        HomeShipNotificationText->GetNode().SetActive(number);
    }
    if (HomeShipNotification) {
        HomeShipNotification->SetActive(counts->showHomeShip);
        HomeShipNotification->SetScale(number ? 1 : kQuietScale);
    }
}

// Entering the race page clears the dot. Any other page restarts the 120-second countdown unless
// the dot is already lit, so switching pages more often than that keeps postponing it.
void HintNotifications::CheckSailraceNotification(UINavigation::Page page) {
    if (!TryEnableRaceNotify) return;
    if (page == UINavigation::Page::Sailrace) {
        // Called for its effect on the race view; the result is not needed, as the dot goes out
        // either way.
        TryEnableRaceNotify();
        if (SailraceNotification) SailraceNotification->SetActive(false);
        return;
    }
    if (SailraceNotification && SailraceNotification->ActiveSelf()) return;
    Cancel(kRaceTimer);
    After(kRaceTimer, kRaceBadgeDelay, [this] { ActivateSailraceNotification(); });
}

void HintNotifications::ActivateSailraceNotification() {
    // Entering the race page does not cancel a running countdown, so the page is checked again
    // when it fires.
    if (UINavigation::Current == UINavigation::Page::Sailrace || !SailraceNotification) return;
    SailraceNotification->SetActive(TryEnableRaceNotify && TryEnableRaceNotify());
}

void HintNotifications::UpdateCollections(int count) {
    if (collectionsNotification) collectionsNotification->SetActive(count != 0);
    if (collectionsNotificationText) collectionsNotificationText->SetText(std::to_string(count));
}

}  // namespace sr
