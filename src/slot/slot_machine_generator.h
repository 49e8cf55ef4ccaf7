#pragma once

#include <array>

#include "config/records/game_enums.h"

namespace sr {

class MDroppedResult;

/// Turns a spin's outcome into the three symbols the reels show: the matching ones and random fillers that match
/// neither the symbol nor each other.
class SlotMachineGenerator {
public:
    using Line = std::array<SlotType, 3>;
    /// Exactly `CountSlots` reels (all three for 3 or more) show the result's symbol.
    [[nodiscard]] Line Generate(const MDroppedResult& result);

private:
    Line _generatedItems{};
};

}  // namespace sr
