#pragma once

#include <cstdint>
#include <vector>

#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// The race track has a lane for each of a race's eight ships.
inline constexpr int kRaceLanes = 8;

/// The ships in lane order: the player's own first, then the others in the reverse of the race's order. Ships past
/// the lanes are left out; a race with fewer ships leaves the last lanes empty.
[[nodiscard]] std::vector<Protocol::SailraceShip*> LaneOrder(Protocol::Sailrace& race, std::int64_t ownId);

/// The player's place as the map counts it: by distance, the farther first, ships level in distance in the reverse
/// of the race's order. 1 when the player has no ship in the race.
[[nodiscard]] int DistancePlace(const Protocol::Sailrace& race, std::int64_t ownId);

/// The ship `step` places from the ship in `place`: -1 one place ahead, +1 one behind, wrapping from the first place
/// to the last and back. None when no ship holds that place.
[[nodiscard]] Protocol::SailraceShip* ShipByPlaceStep(Protocol::Sailrace& race, int place, int step);

/// How far along the race a distance is, 0 to 1; 0 without a race length.
[[nodiscard]] float RaceFraction(double distance, int raceLength);

}  // namespace sr
