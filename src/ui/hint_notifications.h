#pragma once

#include <functional>
#include <optional>
#include <vector>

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
    Node* SlotmachineNotification = nullptr;
    Label* SlotmachineNotificationText = nullptr;
    Node* HomeShipNotification = nullptr;
    Label* HomeShipNotificationText = nullptr;
    std::vector<Node*> EngineNotification;
    std::vector<Label*> EngineNotificationText;
    std::vector<Node*> RoomDamagedNotification;
    std::vector<Label*> RoomDamagedNotificationText;
    Node* SailraceNotification = nullptr;
    Node* collectionsNotification = nullptr;
    Label* collectionsNotificationText = nullptr;

    /// Lights a tap-to-attack note on the race; false when no ship can be attacked or there is no race view.
    /// Set by the race view; unset counts as nothing to attack.
    static std::function<bool()> TryEnableRaceNotify;

    /// The slot machine's count: a coupon waiting, a pet to activate, a pet to upgrade.
    [[nodiscard]] static int SlotMachineCount(bool sale, bool petToActivate, bool petToUpgrade);

    /// What the home ship's badges show, counted from the ship, its room and engine records and the coins.
    struct HomeShipCounts {
        int rooms = 0;
        int engine = 0;  // 0 or 1
        int total = 0;
        bool engineDamaged = false;
        bool showHomeShip = false;  // the badge shows, with or without a number
    };
    /// The counts now; none while the ship or its room record is unknown.
    [[nodiscard]] static std::optional<HomeShipCounts> CountHomeShip();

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
