#pragma once

#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

/// One cell of the bonus wheel: its item and its amount per room (the last one for rooms past the list).
class MBonusWheel : public Record {
public:
    explicit MBonusWheel(const Json& node);

    ItemType Item = ItemType::Money;
    std::vector<int> Value;
};

}  // namespace sr
