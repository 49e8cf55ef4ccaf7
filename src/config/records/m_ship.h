#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/record_reads.h"

namespace sr {

class MChest;

/// One level of an upgradable thing.
class MUpgradeData : public Record {
public:
    explicit MUpgradeData(const Json& node);

    std::int64_t Price = 0;
    float Value = 0;
    int Unblock = 0;  // the lowest current room from which this level may be bought
};

/// One upgradable thing: a room piece, a room's wall or a ship's engine, with its levels in order.
class MShipUpgrade : public Record {
public:
    explicit MShipUpgrade(const Json& node);

    std::string Id;
    std::vector<std::unique_ptr<MUpgradeData>> Data;
    MChest* Prize = nullptr;
};

class MShip : public Record {
public:
    explicit MShip(const Json& node);

    std::string Id;
    int Speed = 0;
    int EnergyPieceUpgradeBonus = 0;
    MShipUpgrade EngineUpgrade;

    /// The ship's speed with the document's global boost.
    [[nodiscard]] int MaxSpeed() const;
    [[nodiscard]] std::string Title() const;
    [[nodiscard]] std::string Description() const;
};

/// A room of the home ship. Its position in the document's list is its room number.
class MShipRoom : public Record {
public:
    explicit MShipRoom(const Json& node);

    std::string Id;
    int Index = 0;  // the room's slot in the ship's art; rooms may share one
    float MultiplierPrizeSlotMachine = 0;
    float MultiplierPrizeQuests = 0;
    std::vector<std::unique_ptr<MShipUpgrade>> Upgrades;
    MShipUpgrade WallUpgrade;
    MChest* UpgradePrize = nullptr;
    std::int64_t EnergyRoomUpgradeBonus = 0;

    /// The most stars the room can give: every level of every piece and of the wall.
    [[nodiscard]] int Stars() const;
};

/// An art resource that takes over a room's art entries with the same id.
class MCabinResource : public Record {
public:
    explicit MCabinResource(const Json& node);

    std::string Id;
    int Cabin = 0;
};

/// A character's idle chatter trigger in a cabin.
class MInteractiveCabinTrigger : public Record {
public:
    explicit MInteractiveCabinTrigger(const Json& node);

    std::string Id;
    std::string Character;
    float Period = 0;
};

}  // namespace sr
