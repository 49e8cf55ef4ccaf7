#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "scenes/race/windows/race_result_row.h"
#include "session/sailrace_handler.h"

namespace sr {

class Node;
namespace Protocol = Velmora::Protocol;

/// The league table: the players by race score with the player's own row pinned under the list when it is not
/// among the rows shown, and the ten leagues' cups, each opening its league's card.
class RaceLeaderboard : public Component {
public:
    /// The glow behind a league's cup and the sparkle over it, lit for the player's own league.
    struct CupParticles {
        Ref<Node> MyCupAnimation;
        Ref<Node> ChooseCupAnimation;
    };

    // Set by the scene.
    std::vector<RaceResultRow> _rows;
    std::vector<CupParticles> _cupParticles;  // by league
    RaceResultRow _pinned;
    Ref<Node> _viewport;

    void Refresh(const Protocol::LeaderBoard& board);
    /// Shows the pinned own row while the own row is scrolled below it or above the list's top.
    void OnScroll();

protected:
    void OnStart() override;

private:
    void ShowOwnLeague();

    std::optional<std::size_t> _own;
};

}  // namespace sr
