/*
 * Reads prices by joining the room's config with the player's ship: the level comes from the ship,
 * the price from the config entry one level higher.
 */
#include "tutorial/steps/piece_prices.h"

#include "config/records/m_ship.h"
#include "protocol/sailrace.pb.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

const MShipUpgrade* Model(int index) {
    const MShipRoom* room = ShipManager::RoomModel;
    if (!room || index < 0 || index >= static_cast<int>(room->Upgrades.size())) return nullptr;
    return room->Upgrades[static_cast<std::size_t>(index)].get();
}

}  // namespace

int PiecePrices::Count() {
    return ShipManager::Data ? ShipManager::Data->roomupgrades_size() : 0;
}

int PiecePrices::Level(int index) {
    if (index < 0 || index >= Count()) return -1;
    return ShipManager::Data->roomupgrades(index).current();
}

bool PiecePrices::Damaged(int index) {
    return index >= 0 && index < Count() && ShipManager::Data->roomupgrades(index).isdamaged();
}

std::optional<std::int64_t> PiecePrices::Next(int index) {
    const MShipUpgrade* model = Model(index);
    // The config may list more pieces than the ship has. Without the Count test, Level would give
    // -1 and the first price would be returned.
    if (!model || index >= Count()) return std::nullopt;
    const int next = Level(index) + 1;
    if (next < 0 || next >= static_cast<int>(model->Data.size())) return std::nullopt;
    return model->Data[static_cast<std::size_t>(next)]->Price;
}

std::optional<std::int64_t> PiecePrices::FullUpgradePrice(int index) {
    const MShipUpgrade* model = Model(index);
    if (!model || !Next(index)) return std::nullopt;
    std::int64_t sum = 0;
    // With prices 10, 20 and 30 at level 0 the sum is 20 + 30 = 50. At the last level the test
    // above has already returned nothing.
    for (auto k = static_cast<std::size_t>(Level(index)) + 1; k < model->Data.size(); ++k) sum += model->Data[k]->Price;
    return sum;
}

}  // namespace sr
