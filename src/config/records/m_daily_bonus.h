#pragma once

#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

class MChest;

/// The chest of one day of the daily bonus.
class MDailyBonus : public Record {
public:
    explicit MDailyBonus(const Json& node);

    int Days = 0;
    MChest* Prize = nullptr;
};

/// A bracket of energy with the bets it allows beyond 1, 2 and 3.
class MBet : public Record {
public:
    explicit MBet(const Json& node);

    int MinEnergy = 0;
    int MaxEnergy = 0;
    std::vector<int> Count;
};

/// One cell of the bonus wheel: its item and its amount per room (the last one for rooms past the list).
class MBonusWheel : public Record {
public:
    explicit MBonusWheel(const Json& node);

    ItemType Item = ItemType::Money;
    std::vector<int> Value;
};

/// A tutorial step: the server's step name and its number in the analytics events.
class MTutorial : public Record {
public:
    explicit MTutorial(const Json& node);

    std::string Id;
    int Step = 0;
};

}  // namespace sr
