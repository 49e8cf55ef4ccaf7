#pragma once

#include <functional>
#include <optional>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "ui/ui_navigation.h"

namespace sr {

class Label;
class Node;

/// The red badges of the navigation bar: the slot machine's count, the home ship's count, the race's dot and the
/// collections' count, recounted every second from the game state.
class HintNotifications : public Component {
public:
    // Set by the scene.
    Node* slotmachineNotification = nullptr;
    Label* slotmachineNotificationText = nullptr;
    Node* homeShipNotification = nullptr;
    Label* homeShipNotificationText = nullptr;
    Node* sailraceNotification = nullptr;
    Node* collectionsNotification = nullptr;
    Label* collectionsNotificationText = nullptr;

    // What the neighbouring features answer; unset counts as nothing waiting.
    /// Pets: one can be activated while none runs, and one can be upgraded.
    static std::function<bool()> PetCanActivate;
    static std::function<bool()> PetCanUpgrade;
    /// The home ship's total: rooms, engine and completable pieces; none while the ship is unknown.
    static std::function<std::optional<int>()> HomeShipCount;
    /// Lights a tap-to-attack note on the race; false when no ship can be attacked or there is no race view.
    static std::function<bool()> TryEnableRaceNotify;
    static Reactive<int>* CollectionNotification;

    /// The slot machine's count: a coupon waiting, a pet to activate, a pet to upgrade.
    [[nodiscard]] static int SlotMachineCount(bool sale, bool petToActivate, bool petToUpgrade);

    void CheckSlotmachineNotification();
    void ShowHomeShipUpgrades();
    void CheckSailraceNotification(UINavigation::Page page);
    void ActivateSailraceNotification();
    void UpdateCollections(int count);

protected:
    void OnStart() override;

private:
    static void Draw(Node* badge, Label* text, int count);
};

}  // namespace sr
