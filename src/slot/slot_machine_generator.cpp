#include "slot/slot_machine_generator.h"

#include <algorithm>
#include <vector>

#include "config/random_util.h"
#include "config/records/m_dropped_result.h"

namespace sr {

namespace {
// Coins, tournament coins and coin packs never fill a reel: a stray one would read as a win.
const std::vector<SlotType> kFillers{SlotType::Energy, SlotType::Shield, SlotType::Robbery,
                                     SlotType::Attack, SlotType::Fuel,   SlotType::Event};
}  // namespace

SlotMachineGenerator::Line SlotMachineGenerator::Generate(const MDroppedResult& result) {
    _generatedItems.fill(result.SlotType);
    if (result.CountSlots >= 3) return _generatedItems;
    std::vector<int> positions{0, 1, 2};
    RandomUtil::Shuffle(positions);
    std::vector<SlotType> fillers = kFillers;
    std::erase(fillers, result.SlotType);
    RandomUtil::Shuffle(fillers);
    if (result.CountSlots <= 0) {
        for (std::size_t k = 0; k < 3; ++k) _generatedItems[k] = fillers[k];
        return _generatedItems;
    }
    for (int k = 0; k < 3 - result.CountSlots; ++k) _generatedItems[positions[k]] = fillers[k];
    return _generatedItems;
}

}  // namespace sr
