#pragma once

#include <cstdint>
#include <memory>

#include "protocol/sailrace.fwd.h"
#include "tutorial/tutorial_step.h"

namespace sr {

/// The captain's greeting, the first thing a new player sees; OK leads on to the first build.
class GreetingsTutorialStep : public ITutorialStep {
    void RunSubstep(int index) override;
};

/// Builds the first piece of the first room, level after level, while the coins last; then a closing word.
class BuildingTutorialStep : public ITutorialStep {
public:
    BuildingTutorialStep() { substep = 1; }
    void InitializeStep() override;
    void ExitStep() override;

    std::int64_t lastPrice = 0;

private:
    void RunSubstep(int index) override;
    void Check();
    void Build();
    void Close();
    std::shared_ptr<Velmora::Protocol::Ship> _oldData;
};

/// Asks a guest for a name in the personalization window, pointing at the avatar and then the window's accept.
class AskNameTutorialStep : public ITutorialStep {
public:
    void InitializeStep() override;
    void ExitStep() override;

private:
    void RunSubstep(int index) override;
    void Advance(int at);
};

}  // namespace sr
