/*
 * Builds the ship, room, engine and upgrade records from their JSON nodes. Plain values are read
 * during construction, while prize chests arrive as numbers and are resolved later, in links that
 * run once the document's records exist. A room nests its pieces and wall, and a ship its engine,
 * so building either one also registers links for the prizes of its parts.
 */
#include "config/records/m_ship.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"

namespace sr {

MUpgradeData::MUpgradeData(const Json& node)
    : Price(JsonDataUtil::Long(&node, "price", 0)),
      Value(JsonDataUtil::Float(&node, "value", 0)),
      Unblock(JsonDataUtil::Int(&node, "unblock", 0)) {}

MShipUpgrade::MShipUpgrade(const Json& node)
    : Id(record::Text(node, "id")), Data(record::List<MUpgradeData>(node, "data")) {
    // The link runs after this constructor has returned, so it keeps the chest number by value and
    // the record by address; the address holds because records cannot be copied or moved.
    JsonDataUtil::Int(&node, "prize",
                      [this](int model) { record::Link([this, model] { Prize = GameModel::Project->Chest(model); }); });
}

// An "engineUpgrade" that is missing or not an object throws JsonReadError, so no ship exists
// without its engine.
MShip::MShip(const Json& node)
    : Id(record::Text(node, "id")),
      Speed(JsonDataUtil::Int(&node, "speed", 0)),
      EnergyPieceUpgradeBonus(JsonDataUtil::Int(&node, "energyPieceUpgradeBonus", 0)),
      EngineUpgrade(record::Required(node, "engineUpgrade", "a ship")) {}

int MShip::MaxSpeed() const {
    return Speed + (GameModel::Project ? GameModel::Project->Boost : 0);
}
std::string MShip::Title() const {
    return MUtil::Tr(Id);
}
std::string MShip::Description() const {
    return MUtil::Tr(Id + "_description");
}

MShipRoom::MShipRoom(const Json& node)
    : Id(record::Text(node, "id")),
      Index(JsonDataUtil::Int(&node, "index", 0)),
      MultiplierPrizeSlotMachine(JsonDataUtil::Float(&node, "multiplierPrizeSlotMachine", 0)),
      MultiplierPrizeQuests(JsonDataUtil::Float(&node, "multiplierPrizeQuests", 0)),
      Upgrades(record::List<MShipUpgrade>(node, "upgrades")),
      WallUpgrade(record::Required(node, "wallUpgrade", "a room")) {
    JsonDataUtil::Int(&node, "upgradePrize", [this](int model) {
        record::Link([this, model] {
            UpgradePrize = GameModel::Project->Chest(model);
            // The bonus is taken from the chest's own energy item, so it has to wait for the
            // chest; no chest or no such item gives 0.
            const MGameItem* energy = UpgradePrize ? UpgradePrize->Get(ItemType::EnergyLimit) : nullptr;
            EnergyRoomUpgradeBonus = energy ? energy->Count : 0;
        });
    });
}

// Each level is one star: a wall of 3 levels with pieces of 5 and 4 levels gives 12.
int MShipRoom::Stars() const {
    int stars = int(WallUpgrade.Data.size());
    for (const auto& piece : Upgrades) stars += int(piece->Data.size());
    return stars;
}

MCabinResource::MCabinResource(const Json& node)
    : Id(record::Text(node, "id")), Cabin(JsonDataUtil::Int(&node, "cabin", 0)) {}

MInteractiveCabinTrigger::MInteractiveCabinTrigger(const Json& node)
    : Id(record::Text(node, "id")),
      Character(record::Text(node, "character")),
      Period(JsonDataUtil::Float(&node, "period", 0)) {}

}  // namespace sr
