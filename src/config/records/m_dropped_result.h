#pragma once

#include <string>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

/// One row of the spin results; the server's spin answer is an index into the document's list of them. The client
/// also makes rows of its own, so it is a plain value.
class MDroppedResult {
public:
    /// Both symbols are required and read ignoring letter case; a missing or unknown one stops the load.
    explicit MDroppedResult(const Json& node);
    MDroppedResult(sr::SlotType slotType, sr::SlotType resultType, int countSlots, int prizeCount);

    sr::SlotType SlotType = sr::SlotType::Coin;
    sr::SlotType ResultType = sr::SlotType::Coin;
    int CountSlots = 0;  // reels that show the symbol, 0 to 3
    int PrizeCount = 0;

    [[nodiscard]] std::string ToString() const;
};

}  // namespace sr
