#pragma once

#include "base/random.h"
#include "tutorial/steps/slot_steps.h"

namespace sr {

/// A spin that brings a shield, then a word on what shields do.
class ShieldEarningTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
};

/// A spin that brings a robbery, its explanation, then three passengers robbed one by one and the way back.
class RobberyTargetTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override;

private:
    void RunSubstep(int index) override;
    void Rob(int index, Seconds delay);
};

/// A spin that brings an attack, its explanation, then the attack on a rival's ship.
class RevengeTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override;

private:
    void RunSubstep(int index) override;
};

/// The player's ship has been attacked: to the home ship, a repair, and back to the slot machine. Its progress
/// survives a reconnect through "SkipYouAttacked".
class YouAttackedTutorialStep : public SlotTutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override;

private:
    void RunSubstep(int index) override;
};

/// Picks the passenger to rob among those on screen: n from 1 to 4 whose "RobPoint" n is visible; 0 when none is.
int PickPassenger(RandomSource& random);

}  // namespace sr
