#pragma once

#include "tutorial/steps/slot_steps.h"

namespace sr {

/// The engine repair, on the client alone: once the race is unlocked and the room's prize chest is closed, the
/// captain leads to the engine and the player repairs it. Its progress is the prefs key "FixEngineKey".
class FixEngineTutorialStep : public ITutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
    void PreStep();
    void CheckAndWaitMoney();
    void AfterScenes();
};

/// Opens the race and chooses a rival to attack.
class SailraceTutorialStep : public ITutorialStep {
public:
    void InitializeStep() override;

private:
    void RunSubstep(int index) override;
};

/// A spin that brings fuel, and what fuel does in the race.
class FuelTutorialStep : public ITutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override {}

private:
    void RunSubstep(int index) override;
};

/// A spin that brings an event card, playing it, and what it did to the race.
class EventTutorialStep : public ITutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override {}

private:
    void RunSubstep(int index) override;
};

/// The captain's parting words. No step name makes it; it shows its text and leaves the current step alone.
class FinalTutorialStep : public ITutorialStep {
public:
    void ExitStep() override {}

private:
    void RunSubstep(int index) override;
};

}  // namespace sr
