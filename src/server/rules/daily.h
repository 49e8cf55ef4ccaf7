#pragma once

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

/// The days in a row the player has come back, as the game profile reports them.
int DailyStreak(const PlayerState& state);

/// At a login on a new day: one more day in a row after yesterday's visit, else day 1 again, and that day's chest
/// among the pending ones (the last row's past the end of the list). The first login ever only starts the count.
/// Returns whether a chest was granted.
bool GrantDailyBonus(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

}  // namespace sr::server
