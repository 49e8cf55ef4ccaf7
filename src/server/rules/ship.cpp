/*
 * Builds, stores and reloads the state of a player's ship, and moves its parts between whole and
 * damaged. The project document is read only for the starting ship and for room and piece counts.
 * ToJson and ShipStateFromJson use the same keys, so a key changed in one must change in the
 * other. Reading falls back to the field defaults where a key is absent.
 */
#include "server/rules/ship.h"

#include <algorithm>

namespace sr::server {
namespace {

nlohmann::json PartJson(const ShipPart& part) {
    return {{"level", part.level}, {"damaged", part.damaged}, {"complete", part.complete}};
}

ShipPart PartFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return {};
    return {json.value("level", -1), json.value("damaged", false), json.value("complete", false)};
}

}  // namespace

// At most one level is lost until a repair: a part at level 3 falls to 2, and a second hit leaves
// it at 2. A part at level 0 falls to -1 but keeps the mark, which lets RepairPart bring it back
// to 0.
void DamagePart(ShipPart& part) {
    if (part.level < 0 || part.damaged) return;
    --part.level;
    part.damaged = true;
}

void RepairPart(ShipPart& part) {
    if (!part.damaged) return;
    ++part.level;
    part.damaged = false;
}

int RoomCount(const nlohmann::ordered_json& project) {
    auto rooms = project.find("rooms");
    return rooms != project.end() && rooms->is_array() ? static_cast<int>(rooms->size()) : 0;
}

int PieceCount(const nlohmann::ordered_json& project, int room) {
    // The range check must come first, as indexing a const JSON array past its end is undefined.
    if (room < 0 || room >= RoomCount(project)) return 0;
    const auto& record = project["rooms"][static_cast<std::size_t>(room)];
    auto upgrades = record.find("upgrades");
    return upgrades != record.end() && upgrades->is_array() ? static_cast<int>(upgrades->size()) : 0;
}

ShipState ShipState::New(const nlohmann::ordered_json& project, int room, int engineLevel) {
    ShipState ship;
    if (auto ships = project.find("ships"); ships != project.end() && ships->is_array() && !ships->empty()) {
        ship.id = (*ships)[0].value("id", std::string());
    }
    // With 5 rooms, room 7 becomes 4. Without rooms the upper bound stays 0, which keeps the clamp
    // valid and leaves the piece list empty.
    ship.currentRoom = std::clamp(room, 0, std::max(0, RoomCount(project) - 1));
    ship.pieces.assign(static_cast<std::size_t>(PieceCount(project, ship.currentRoom)), ShipPart{});
    ship.engine.level = engineLevel;
    return ship;
}

nlohmann::json ToJson(const ShipState& ship) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const auto& piece : ship.pieces) pieces.push_back(PartJson(piece));
    return {{"id", ship.id},
            {"currentRoom", ship.currentRoom},
            {"pieces", pieces},
            {"wall", PartJson(ship.wall)},
            {"engine", PartJson(ship.engine)},
            {"freeUpgrades", ship.freeUpgrades},
            {"sailrace", ship.sailrace}};
}

ShipState ShipStateFromJson(const nlohmann::json& json) {
    ShipState ship;
    if (!json.is_object()) return ship;
    ship.id = json.value("id", std::string());
    ship.currentRoom = json.value("currentRoom", 0);
    if (auto pieces = json.find("pieces"); pieces != json.end() && pieces->is_array()) {
        for (const auto& piece : *pieces) ship.pieces.push_back(PartFromJson(piece));
    }
    if (auto wall = json.find("wall"); wall != json.end()) ship.wall = PartFromJson(*wall);
    if (auto engine = json.find("engine"); engine != json.end()) ship.engine = PartFromJson(*engine);
    ship.freeUpgrades = json.value("freeUpgrades", 0);
    ship.sailrace = json.value("sailrace", std::int64_t{0});
    return ship;
}

}  // namespace sr::server
