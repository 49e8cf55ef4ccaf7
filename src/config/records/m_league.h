#pragma once

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

class MChest;

/// A race league with its prize chests.
class MLeague : public Record {
public:
    explicit MLeague(const Json& node);

    League Type = League::Losers;
    float PrizeMultiplier = 0;
    int Distance = 0;
    MChest* Chest = nullptr;
    MChest* FirstPlace = nullptr;
    MChest* SecondPlace = nullptr;
    MChest* ThirdPlace = nullptr;
};

}  // namespace sr
