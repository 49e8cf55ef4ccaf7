/*
 * Passes a purchase from the cards to ShipManager after asking its rules, and raises one event for
 * a refusal and another for a purchase that goes ahead.
 */
#include "ship/home_ship.h"

#include "engine/audio/sound_player.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

constexpr int kLastPiece = 4;
constexpr const char* kBuySound = "ship_shop_menu_buy";

}  // namespace

Event<> HomeShip::OnUpgrade;
Event<> HomeShip::OnNoMoney;
Command<> HomeShip::OnRoomSelected;

void HomeShip::BuyEngineUpgrade() {
    if (!ShipManager::CanUpgradeEngine()) {
        OnNoMoney.Raise();
        return;
    }
    OnUpgrade.Raise();
    ShipManager::UpgradeEngine();
}

// With index 5 the wall is bought; a negative index reaches CanUpgradeRoom, which refuses it, so
// it ends in OnNoMoney.
void HomeShip::BuyRoomUpgrade(int index) {
    if (index > kLastPiece) {
        if (!ShipManager::CanUpgradeWall()) {
            OnNoMoney.Raise();
            return;
        }
        OnUpgrade.Raise();
        ShipManager::UpgradeWall();
        return;
    }
    if (!ShipManager::CanUpgradeRoom(index)) {
        OnNoMoney.Raise();
        return;
    }
    OnUpgrade.Raise();
    ShipManager::UpgradeRoom(index);
    SoundPlayer::Play(kBuySound);
}

}  // namespace sr
