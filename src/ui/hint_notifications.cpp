#include "ui/hint_notifications.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"

namespace sr {

namespace {
constexpr Seconds kRecount{1};
constexpr Seconds kRaceBadgeDelay{120};
constexpr const char* kRaceTimer = "ActivateSailraceNotification";
}  // namespace

std::function<bool()> HintNotifications::PetCanActivate;
std::function<bool()> HintNotifications::PetCanUpgrade;
std::function<std::optional<int>()> HintNotifications::HomeShipCount;
std::function<bool()> HintNotifications::TryEnableRaceNotify;
Reactive<int>* HintNotifications::CollectionNotification = nullptr;

int HintNotifications::SlotMachineCount(bool sale, bool petToActivate, bool petToUpgrade) {
    return (sale ? 1 : 0) + (petToActivate ? 1 : 0) + (petToUpgrade ? 1 : 0);
}

void HintNotifications::Draw(Node* badge, Label* text, int count) {
    if (text) text->SetText(std::to_string(count));
    if (badge) badge->SetActive(count > 0);
}

void HintNotifications::OnStart() {
    auto firstRace = std::make_shared<Subscription>();
    *firstRace = UINavigation::RxCurrent.Subscribe(*this, [this, firstRace](UINavigation::Page page) {
        if (page != UINavigation::Page::Sailrace) return;
        if (sailraceNotification) sailraceNotification->SetActive(false);
        firstRace->Dispose();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) { CheckSailraceNotification(page); });
    if (CollectionNotification)
        CollectionNotification->Subscribe(*this, [this](int count) { UpdateCollections(count); });
    Every("HomeShipUpgrades", kRecount, kRecount, [this] { ShowHomeShipUpgrades(); });
    Every("SlotmachineNotification", kRecount, kRecount, [this] { CheckSlotmachineNotification(); });
}

void HintNotifications::CheckSlotmachineNotification() {
    const int count =
        SlotMachineCount(GameManager::Sale.Get(), PetCanActivate && PetCanActivate(), PetCanUpgrade && PetCanUpgrade());
    Draw(slotmachineNotification, slotmachineNotificationText, count);
}

void HintNotifications::ShowHomeShipUpgrades() {
    // The badge keeps its last drawing while the ship is unknown.
    const std::optional<int> count = HomeShipCount ? HomeShipCount() : std::nullopt;
    if (count) Draw(homeShipNotification, homeShipNotificationText, *count);
}

void HintNotifications::CheckSailraceNotification(UINavigation::Page page) {
    if (!TryEnableRaceNotify) return;
    if (page == UINavigation::Page::Sailrace) {
        TryEnableRaceNotify();
        if (sailraceNotification) sailraceNotification->SetActive(false);
        return;
    }
    if (sailraceNotification && sailraceNotification->ActiveSelf()) return;
    Cancel(kRaceTimer);
    After(kRaceTimer, kRaceBadgeDelay, [this] { ActivateSailraceNotification(); });
}

void HintNotifications::ActivateSailraceNotification() {
    if (UINavigation::Current == UINavigation::Page::Sailrace || !sailraceNotification) return;
    sailraceNotification->SetActive(TryEnableRaceNotify && TryEnableRaceNotify());
}

void HintNotifications::UpdateCollections(int count) {
    if (collectionsNotification) collectionsNotification->SetActive(count != 0);
    if (collectionsNotificationText) collectionsNotificationText->SetText(std::to_string(count));
}

}  // namespace sr
