#pragma once

#include <vector>

#include "protocol/sailrace.fwd.h"

namespace sr {

class MTournamentStep;
class MTournamentSteps;
namespace Protocol = Velmora::Protocol;

/// The visible stage of a tournament's step ladder for the player's progress: the paid steps since the last
/// closed stage, the unpaid ones up to this stage's final step, where the stage's coins start, and the first
/// step reached but not yet paid. Rebuilt from the ladder and the control on every control.
class TournamentSteps {
public:
    /// An empty ladder gives an empty, final view; a negative paid count counts as 0.
    TournamentSteps(const MTournamentSteps& ladder, const Protocol::TournamentControl& control);

    std::vector<const MTournamentStep*> Items;
    int Complete = 0;
    int CompleteCount = 0;
    int CompleteIndex = -1;
    bool IsFinal = false;
    /// A reached but unpaid step exists; it stops spins while the tournament runs.
    bool IsComplete = false;
    float Start = 0;
    int Steps = 0;
    int CollectedMax = 0;
    const MTournamentStep* CompleteStep = nullptr;
};

}  // namespace sr
