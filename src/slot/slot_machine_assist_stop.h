#pragma once

#include <array>
#include <memory>
#include <vector>

#include "slot/slot_machine_generator.h"
#include "slot/wheel.h"

namespace sr {

/// Decides how each reel stops, a quick stop or a slow-down by chance (the long slow-down only on three of a
/// kind), and stops the reels strictly one after another: a reel is asked to stop only when the one to its left
/// has settled.
class SlotMachineAssistStop {
public:
    struct StopPlan {
        float _timeStop = 0.1f;
        Wheel::TypeAssist _typeAssist = Wheel::TypeAssist::Quick;
    };
    using StopPlans = std::array<StopPlan, 3>;

    SlotMachineAssistStop(std::vector<Wheel*> wheels, std::vector<SlotMachineItem> lootItems);
    ~SlotMachineAssistStop();

    /// Chooses and starts the stop of every reel on `symbols`, left to right.
    void StopWheel(const SlotMachineGenerator::Line& symbols);
    /// Ends every stop chain still waiting for a reel: at the start of the next spin and when the connection
    /// drops, so that no callback of an old spin reaches a new one.
    void Drop();

    [[nodiscard]] static bool IsTripleCombination(const SlotMachineGenerator::Line& symbols);
    /// The stop of each reel from its chance (0 up to 100): normal play lets each reel slow down on its own,
    /// auto-spin at most one, and only on three of a kind.
    [[nodiscard]] static StopPlans Choose(const std::array<float, 3>& chances, bool triple, bool autoSpin);

private:
    class Assist;
    std::vector<Wheel*> _wheels;
    std::vector<SlotMachineItem> _lootItems;
    SlotMachineGenerator::Line _result{};
    std::vector<std::unique_ptr<Assist>> _chains;
};

}  // namespace sr
