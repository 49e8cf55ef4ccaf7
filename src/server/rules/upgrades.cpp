/*
 * Raises the parts of a ship one level at a time, where a level is an index into the "data" array
 * of the part's upgrade record and entry level + 1 is the next purchase. Lookups that find nothing
 * return a shared empty object, so a missing record reads as top level -1 and the purchase is
 * refused. Upgrade changes the given player state in place and, after a piece or wall level, tests
 * whether the room is finished and moves the ship on. Moving on replaces the pieces, so ClaimGrade
 * can reach a piece only while its room is still the current one.
 */
#include "server/rules/upgrades.h"

#include <algorithm>

namespace sr::server {
namespace {

// Static, because the lookups below hand out references to it that outlive the call.
const nlohmann::ordered_json& Empty() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

// The result refers into the document, which must therefore outlive it.
const nlohmann::ordered_json& RoomRecord(const nlohmann::ordered_json& project, int room) {
    auto rooms = project.find("rooms");
    if (rooms == project.end() || !rooms->is_array() || room < 0 || static_cast<std::size_t>(room) >= rooms->size()) {
        return Empty();
    }
    return (*rooms)[static_cast<std::size_t>(room)];
}

const nlohmann::ordered_json& EngineRecord(const nlohmann::ordered_json& project, const std::string& shipId) {
    auto ships = project.find("ships");
    if (ships == project.end() || !ships->is_array()) return Empty();
    for (const auto& ship : *ships) {
        if (ship.is_object() && ship.value("id", std::string()) == shipId) {
            auto engine = ship.find("engineUpgrade");
            return engine != ship.end() && engine->is_object() ? *engine : Empty();
        }
    }
    return Empty();
}

// Calling find on a value that is not an object yields end, so lookups can be chained through
// Empty() or a malformed record.
const nlohmann::ordered_json& Member(const nlohmann::ordered_json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() ? *it : Empty();
}

std::string ChestIdByModel(const nlohmann::ordered_json& project, int model) {
    auto chests = project.find("chests");
    if (chests == project.end() || !chests->is_array()) return {};
    for (const auto& chest : *chests) {
        if (chest.is_object() && chest.value("model", -1) == model) return chest.value("id", std::string());
    }
    return {};
}

// The piece count must match the document's before levels are compared by index. A wall record
// without levels has top -1, so a wall at level 0 already counts as finished.
bool RoomComplete(const PlayerState& state, const nlohmann::ordered_json& room) {
    const auto& upgrades = Member(room, "upgrades");
    if (!upgrades.is_array() || upgrades.size() != state.ship.pieces.size()) return false;
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (state.ship.pieces[i].level < TopLevel(upgrades[i])) return false;
    }
    return state.ship.wall.level >= TopLevel(Member(room, "wallUpgrade"));
}

}  // namespace

// Three "data" entries give top level 2; an empty array gives -1, the same as no array.
int TopLevel(const nlohmann::ordered_json& upgrade) {
    const auto& data = Member(upgrade, "data");
    return data.is_array() ? static_cast<int>(data.size()) - 1 : -1;
}

std::int64_t CheapestNextPiecePrice(const PlayerState& state, const nlohmann::ordered_json& project) {
    const auto& upgrades = Member(RoomRecord(project, state.ship.currentRoom), "upgrades");
    if (!upgrades.is_array()) return 0;
    // Zero doubles as "nothing found yet": next prices of 300, 120 and 200 lead to 120, and pieces
    // at their top leave it untouched.
    std::int64_t cheapest = 0;
    for (std::size_t i = 0; i < upgrades.size() && i < state.ship.pieces.size(); ++i) {
        const int next = state.ship.pieces[i].level + 1;
        if (next > TopLevel(upgrades[i])) continue;
        const auto price = Member(upgrades[i], "data")[static_cast<std::size_t>(next)].value("price", std::int64_t{0});
        if (cheapest == 0 || price < cheapest) cheapest = price;
    }
    return cheapest;
}

std::optional<std::string> ClaimGrade(PlayerState& state, const nlohmann::ordered_json& project, int piece) {
    const auto& upgrades = Member(RoomRecord(project, state.ship.currentRoom), "upgrades");
    if (!upgrades.is_array() || piece < 0 || static_cast<std::size_t>(piece) >= upgrades.size() ||
        static_cast<std::size_t>(piece) >= state.ship.pieces.size()) {
        return std::nullopt;
    }
    ShipPart& part = state.ship.pieces[static_cast<std::size_t>(piece)];
    const auto& record = upgrades[static_cast<std::size_t>(piece)];
    // The last test is needed because level 0 is not below a top of -1, so a record without levels
    // would otherwise pass as finished.
    if (part.complete || part.level < TopLevel(record) || TopLevel(record) < 0) return std::nullopt;
    // The claim is used up even when no chest matches the prize. Unlike Upgrade, this leaves
    // adding the chest to the caller.
    part.complete = true;
    return ChestIdByModel(project, record.value("prize", -1));
}

// Every refusal returns before the first change to the state, so a refused upgrade costs neither
// coins nor a free upgrade.
UpgradeOutcome Upgrade(PlayerState& state, const nlohmann::ordered_json& project, UpgradeKind kind, int piece) {
    UpgradeOutcome outcome;
    const auto& room = RoomRecord(project, state.ship.currentRoom);
    const nlohmann::ordered_json* record = &Empty();
    ShipPart* part = nullptr;
    switch (kind) {
        case UpgradeKind::Piece: {
            const auto& upgrades = Member(room, "upgrades");
            if (!upgrades.is_array() || piece < 0 || static_cast<std::size_t>(piece) >= upgrades.size() ||
                static_cast<std::size_t>(piece) >= state.ship.pieces.size()) {
                return outcome;
            }
            record = &upgrades[static_cast<std::size_t>(piece)];
            part = &state.ship.pieces[static_cast<std::size_t>(piece)];
            break;
        }
        case UpgradeKind::Wall:
            record = &Member(room, "wallUpgrade");
            part = &state.ship.wall;
            break;
        case UpgradeKind::Engine:
            record = &EngineRecord(project, state.ship.id);
            part = &state.ship.engine;
            break;
    }
    // This also guards the index below: past it, level + 1 is at most the last entry of "data".
    if (part->level >= TopLevel(*record)) return outcome;
    const auto& level = Member(*record, "data")[static_cast<std::size_t>(part->level) + 1];
    // A damaged part is repaired to its next level at half that level's price, as the client shows it.
    const auto fullPrice = level.value("price", std::int64_t{0});
    // Integer division drops the odd coin, so a damaged part's level priced 125 costs 62.
    const auto price = part->damaged ? fullPrice / 2 : fullPrice;
    // "unblock" is the lowest room index at which the level can be bought; without it there is no
    // such limit.
    if (state.ship.currentRoom < level.value("unblock", 0)) return outcome;
    // A free upgrade replaces the whole price and is spent first, even when the player has the
    // coins. The engine is paid for in coins regardless.
    if (state.ship.freeUpgrades > 0 && kind != UpgradeKind::Engine) {
        --state.ship.freeUpgrades;
    } else {
        if (state.money < price) return outcome;
        state.money -= price;
    }
    ++part->level;
    part->damaged = false;
    outcome.done = true;

    // The engine has no part in completing a room, so its upgrades skip the test.
    if (kind != UpgradeKind::Engine && RoomComplete(state, room)) {
        outcome.completedRoom = state.ship.currentRoom;
        outcome.prizeChest = ChestIdByModel(project, room.value("upgradePrize", -1));
        if (!outcome.prizeChest.empty()) state.chests.push_back(outcome.prizeChest);
        const int rooms = RoomCount(project);
        // With five rooms, finishing room 3 moves the ship to room 4, while finishing room 4
        // leaves it there with its parts at their top.
        if (state.ship.currentRoom + 1 < rooms) {
            // The index moves first because the piece count below is read for the new room. Pieces
            // and wall start afresh; the engine keeps its level.
            ++state.ship.currentRoom;
            state.ship.pieces.assign(static_cast<std::size_t>(PieceCount(project, state.ship.currentRoom)), ShipPart{});
            state.ship.wall = ShipPart{};
        }
    }
    return outcome;
}

}  // namespace sr::server
