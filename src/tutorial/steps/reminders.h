#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/sailrace.fwd.h"
#include "tutorial/tutorial_step.h"

namespace sr {

/// The crew's one-off reminders: the hand alone, no text, no reports, nothing stored. A reminder ends by clearing
/// the controller's current step; a wait of a reminder that is no longer current (exited or replaced) only
/// unsubscribes, so it never moves the hand of the step that runs by then.
class ReminderStep : public ITutorialStep {
public:
    void ExitStep() override;

protected:
    [[nodiscard]] bool IsCurrent() const;
    /// Hides the hand and, while this reminder is current, clears the controller's step.
    void End();
};

/// Leads to activating one pet: the slot page, the pet button, the pets page's arrows, then activation.
class FeedPetTutorial : public ReminderStep {
public:
    /// One class per pet, so that a second tap on the same reminder is dropped and another pet's replaces it.
    static std::shared_ptr<ITutorialStep> Make(const std::string& petId);
    void ExitStep() override;

    std::string petId;
    std::string _oldPetId;

private:
    void RunSubstep(int index) override;
    [[nodiscard]] std::string Arrow(const std::string& shown) const;
};

/// Points at a navigation button, then (for some) at the control behind it, and ends when it is used.
class NavigationReminder : public ReminderStep {
public:
    static std::shared_ptr<ITutorialStep> Make(const std::string& name);

    struct Plan;
    const Plan* plan = nullptr;

private:
    void RunSubstep(int index) override;
};

/// Points at upgrade cards, one upgrade after another.
class CardReminder : public ReminderStep {
public:
    int cardIndex = 0;
    std::int64_t lastPrice = 0;

protected:
    /// Chooses the card; false ends the reminder.
    virtual bool ChooseCard() = 0;
    /// After an upgrade of `index` to `level`: false ends the reminder.
    virtual bool GoOn(int index, int level) = 0;
    virtual bool WaitsForShip() const { return false; }
    std::shared_ptr<Velmora::Protocol::Ship> _oldData;

private:
    void RunSubstep(int index) override;
    void Check(int index, int level);
};

/// Repairs the damaged pieces one after another.
class AttackNPCTutorial : public CardReminder {
    bool ChooseCard() override;
    bool GoOn(int index, int level) override;
    bool WaitsForShip() const override { return true; }
};

/// Keeps upgrading the first affordable piece until it reaches its top level or the coins run out.
class LongGradingTutorial : public CardReminder {
public:
    bool cardFound = false;

private:
    bool ChooseCard() override;
    bool GoOn(int index, int level) override;
};

/// Keeps upgrading the affordable piece closest to its top level.
class LongStarProgressTutorial : public CardReminder {
public:
    bool cardFound = false;
    int upgradeLevel = -1;  // the pointed piece's level when the hand was shown

private:
    bool ChooseCard() override;
    bool GoOn(int index, int level) override;
};

}  // namespace sr
