#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sr::server {

/// One upgradable part of a ship: a room piece, the room's wall or the engine. Level -1 is nothing built yet.
struct ShipPart {
    int level = -1;
    bool damaged = false;
    bool complete = false;  // the grade of a piece at its top level has been claimed
    bool operator==(const ShipPart&) const = default;
};

/// The player's home ship: which configuration ship it is, the room under construction with its pieces and wall,
/// and the engine. Rooms before `currentRoom` are complete.
struct ShipState {
    std::string id;
    int currentRoom = 0;
    std::vector<ShipPart> pieces;
    ShipPart wall;
    ShipPart engine;
    int freeUpgrades = 0;
    /// The race this ship sails in; 0 when none.
    std::int64_t sailrace = 0;
    bool operator==(const ShipState&) const = default;

    /// A ship of the document's first ship, at `room` with nothing of it built, and the engine at `engineLevel`.
    static ShipState New(const nlohmann::ordered_json& project, int room, int engineLevel);
};

/// A hit (an attack or a fire) on a built part: it falls one level and is marked damaged, so that its repair
/// buys that level back at half price, also at the top level.
void DamagePart(ShipPart& part);
/// A repair event mends a damaged part at no cost: the lost level comes back and the mark goes.
void RepairPart(ShipPart& part);

/// The number of pieces of a room in the document; 0 for a room it does not have.
int PieceCount(const nlohmann::ordered_json& project, int room);
/// The number of rooms in the document.
int RoomCount(const nlohmann::ordered_json& project);

nlohmann::json ToJson(const ShipState& ship);
ShipState ShipStateFromJson(const nlohmann::json& json);

}  // namespace sr::server
