#pragma once

#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

/// A bracket of energy with the bets it allows beyond 1, 2 and 3.
class MBet : public Record {
public:
    explicit MBet(const Json& node);

    int MinEnergy = 0;
    int MaxEnergy = 0;
    std::vector<int> Count;
};

}  // namespace sr
