#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

enum class UpgradeKind { Piece, Wall, Engine };

/// What an upgrade did: nothing (refused), a level, and perhaps the room it completed with the prize chest that
/// became pending.
struct UpgradeOutcome {
    bool done = false;
    std::optional<int> completedRoom;
    std::string prizeChest;
};

/// Buys the next level of a piece of the current room, its wall or the engine, with coins; a damaged part's next
/// level costs half and mends it. Refused when the part is at its top level, the coins do not cover it, or the
/// engine level needs a later room. When every piece and the wall are at their top, the room is complete: its
/// prize chest is pending and the next room begins.
UpgradeOutcome Upgrade(PlayerState& state, const nlohmann::ordered_json& project, UpgradeKind kind, int piece = 0);

/// Claims the grade of a piece of the current room at its top level, once: the piece is marked complete and the
/// id of its prize chest is returned (empty when the piece names none). Nothing for a piece out of range, below
/// its top level or claimed already.
std::optional<std::string> ClaimGrade(PlayerState& state, const nlohmann::ordered_json& project, int piece);

/// The cheapest next level of the current room's pieces, at its full price; 0 when every piece is at its top.
std::int64_t CheapestNextPiecePrice(const PlayerState& state, const nlohmann::ordered_json& project);

/// The top level index of an upgrade record ("data" entries minus one); -1 for a record without levels.
int TopLevel(const nlohmann::ordered_json& upgrade);

}  // namespace sr::server
