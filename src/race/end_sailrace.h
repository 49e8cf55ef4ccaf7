#pragma once

#include <cstdint>
#include <memory>

#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// The end of one race as the client predicts it for its screens: the final place, the league before and after,
/// and the finished table. The server decides the league itself; this record only foretells what the place earns:
/// places 1 to 3 go up a league, 7 and 8 down, the top and bottom leagues stay.
class EndSailrace {
public:
    /// Takes the place from the participation record and the league from the player's current game state.
    explicit EndSailrace(const Protocol::SailraceControl& control);
    EndSailrace(std::int64_t id, int place, Protocol::League league);

    std::int64_t Id = 0;
    int Place = 0;
    Protocol::League OldLeague{};
    Protocol::League NewLeague{};
    std::shared_ptr<Protocol::SailraceHistory> History;

    [[nodiscard]] bool IsPromote() const { return OldLeague < NewLeague; }
    [[nodiscard]] bool IsDemote() const { return NewLeague < OldLeague; }
    [[nodiscard]] bool IsStay() const { return NewLeague == OldLeague; }
};

}  // namespace sr
