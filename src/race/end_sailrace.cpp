/*
 * Derives the new league from the final place, moving at most one league; the constructor from a
 * control record delegates to the one that decides.
 */
#include "race/end_sailrace.h"

#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"

namespace sr {

constexpr int kLastPromotingPlace = 3;
constexpr int kFirstDemotingPlace = 7;

EndSailrace::EndSailrace(const Protocol::SailraceControl& control)
    : EndSailrace(control.Id(), control.EndPlace(), GameManager::League.Get()) {}

EndSailrace::EndSailrace(std::int64_t id, int place, Protocol::League league)
    : Id(id), Place(place), OldLeague(league), NewLeague(league) {
    // Stepping by number relies on neighbouring leagues having neighbouring values. A place of 0
    // would promote, so callers pass a decided place.
    const int value = static_cast<int>(league);
    if (place <= kLastPromotingPlace && league < Protocol::League::UniverseChampions) {
        NewLeague = static_cast<Protocol::League>(value + 1);
    } else if (place >= kFirstDemotingPlace && league > Protocol::League::Losers) {
        NewLeague = static_cast<Protocol::League>(value - 1);
    }
}

}  // namespace sr
