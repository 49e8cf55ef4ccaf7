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

}  // namespace sr
