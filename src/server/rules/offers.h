#pragma once

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

/// The gifts of a return: a player back after three days or more finds the first "churn" chest of the document
/// waiting; one back after half a day finds the first "calm" chest, at most once a week. A pending gift of the
/// same kind is not given twice, and a new player gets neither. Returns whether a chest was added.
bool GrantReturnGifts(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

}  // namespace sr::server
