#pragma once

#include <functional>
#include <string>

#include "tutorial/tutorial_step.h"

namespace sr {

class MDroppedResult;

/// Steps of the slot machine: they light the spin area, point at the spin button and wait for the reels.
class SlotTutorialStep : public ITutorialStep {
protected:
    /// Hides the hand when the reels start and runs `then` with the result when they stop.
    void SpinWait(std::function<void(const MDroppedResult&)> then);
    void SpinWait(std::function<void()> then);
    /// After the spin: hides the hand and the spin area and, unless the step is being left, reports moment
    /// `index` (`Report`) and, with `next`, goes on to the next sub-step.
    void SpinThenReport(int index, std::string serverId, bool next = true);
};

/// The first spins: from the home ship to the slot page, then a spin.
class CoinEarningTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
};

/// A spin, then a word on energy under the result.
class EnergyTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
};

/// Holding the spin button starts auto-spin; the step asks for it and waits for one spin. It has no exit.
class AutorollTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override {}

private:
    void RunSubstep(int index) override;
};

/// Raises the bet to its highest level, then one spin; it stays until the server's next step.
class MaxBetTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
    void WaitBet(int bet, int next);
};

/// Goes with one of the server's scripted spins; waits for a raid scene to close first.
class ServerSpinTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
    void Light();
};

}  // namespace sr
