#pragma once

#include <optional>

#include "server/rules/chests.h"
#include "server/rules/player_state.h"

namespace sr::server {

/// The crew's gift: a purse of coins that one of the home ship's crew holds out, worth more the further the ship is
/// built. One is on offer when the last was taken long enough ago (a player who never took one has one at once);
/// taking it credits the coins and starts the wait for the next.
std::optional<ChestItem> CrewPrizeOnOffer(const PlayerState& state, TimePoint now);

/// True, and remembered, the first time an offer is told to the player since the last one was taken; false when
/// none is on offer or it was told already.
bool TellCrewPrize(PlayerState& state, TimePoint now);

/// Credits the prize on offer; none when there is none.
std::optional<ChestItem> TakeCrewPrize(PlayerState& state, TimePoint now);

}  // namespace sr::server
