/*
 * Answers questions of order and position about the ships of one race. The ship pointers it
 * returns point into the race passed in and are valid only as long as its list is unchanged.
 */
#include "race/race_lanes.h"

#include <algorithm>

#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"

namespace sr {

std::vector<Protocol::SailraceShip*> LaneOrder(Protocol::Sailrace& race, std::int64_t ownId) {
    std::vector<Protocol::SailraceShip*> lanes;
    auto& ships = race.Ships();
    for (auto& ship : ships) {
        if (SailraceUtil::Id(ship) == ownId) {
            lanes.push_back(&ship);
            break;
        }
    }
    for (auto it = ships.rbegin(); it != ships.rend(); ++it) {
        // With ships A, B, C, D and B the player's own, the lanes are B, D, C, A.
        if (!lanes.empty() && lanes.front() == &*it) continue;
        lanes.push_back(&*it);
    }
    // The own ship is in front, so cutting the tail never drops it.
    if (lanes.size() > static_cast<std::size_t>(kRaceLanes)) lanes.resize(kRaceLanes);
    return lanes;
}

int DistancePlace(const Protocol::Sailrace& race, std::int64_t ownId) {
    std::vector<const Protocol::SailraceShip*> order;
    for (auto it = race.Ships().rbegin(); it != race.Ships().rend(); ++it) order.push_back(&*it);
    // The sort must be stable to keep level ships in the reversed order built above.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->Distance() > b->Distance(); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (SailraceUtil::Id(*order[i]) == ownId) return static_cast<int>(i) + 1;
    }
    return 1;
}

Protocol::SailraceShip* ShipByPlaceStep(Protocol::Sailrace& race, int place, int step) {
    const int count = static_cast<int>(race.Ships().size());
    if (count == 0) return nullptr;
    int wanted = place + step;
    // Of 8 ships, place 1 with step -1 gives 0 and wraps to 8; place 8 with step 1 gives 9 and
    // wraps to 1.
    if (wanted < 1) wanted = count;
    if (wanted > count) wanted = 1;
    for (auto& ship : race.Ships()) {
        if (ship.Place() == wanted) return &ship;
    }
    return nullptr;
}

float RaceFraction(double distance, int raceLength) {
    if (raceLength <= 0) return 0;
    return std::clamp(static_cast<float>(distance / raceLength), 0.0f, 1.0f);
}

}  // namespace sr
