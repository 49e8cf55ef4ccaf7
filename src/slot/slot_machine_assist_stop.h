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
    /// How one reel stops.
    struct AssistSpec {
        float _timeStop = 0.1f;
        Wheel::TypeAssist _typeAssist = Wheel::TypeAssist::Quick;
    };
    using AssistPlans = std::array<AssistSpec, 3>;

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
    [[nodiscard]] static AssistPlans Choose(const std::array<float, 3>& chances, bool triple, bool autoSpin);

    /// One reel's stop in normal play: a slow-down on three of a kind, a shorter one on any line, or a quick stop.
    [[nodiscard]] static Wheel::TypeAssist ChooseStopAssistType(float chance, bool triple);
    [[nodiscard]] static float ChooseStopAssistTime(float chance, Wheel::TypeAssist type, bool triple);
    /// One reel's stop in auto-spin: only the first reel that qualifies on three of a kind slows down, and it
    /// sets `autoSpinDrop` for the reels after it.
    [[nodiscard]] static Wheel::TypeAssist ChooseStopAssistTypeAutoSpin(float chance, bool triple, bool& autoSpinDrop);
    [[nodiscard]] static float ChooseStopAssistTimeAutoSpin(float chance, Wheel::TypeAssist type, bool triple);

private:
    class Assist;
    std::vector<Wheel*> _wheels;
    std::vector<SlotMachineItem> _lootItems;
    SlotMachineGenerator::Line _result{};
    /// Set anew at every stop: the line is three of a kind; in auto-spin, a reel has already slowed down.
    bool _isTriple = false;
    bool _isAutoSpinDrop = false;
    std::vector<std::unique_ptr<Assist>> _chains;
};

}  // namespace sr
