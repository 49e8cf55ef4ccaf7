#pragma once

#include <functional>

#include "base/event.h"
#include "base/reactive.h"

namespace sr {

class Node;

/// What the raid, event-card, race and pet screens tell the tutorial. Each screen sets its own entries when it is
/// built; an entry left unset reads as "not running" (flags) or "never happens" (commands), so the steps wait
/// harmlessly for a screen that is not there.
struct TutorialHooks {
    static const Reactive<bool>* EventBlocked;
    static const Reactive<bool>* InRobbery;
    static const Reactive<bool>* InAttack;
    static const Reactive<bool>* EventNow;
    static const Reactive<bool>* CardsShowed;
    static Command<> AttemptToRob;
    static Command<> OnAttack;
    static Command<> OnCardOpened;
    static Command<> OnPlayerInformationOpen;
    /// The chosen attack target appeared (or was there already).
    static const Reactive<bool>* HasAttackTarget;
    /// The closed faces of the event cards now laid out.
    static std::function<std::vector<Node*>()> EventCards;
    /// Whether the blocking of race event results is on, for the event-card step.
    static std::function<void(bool)> SetRaceTutorBlock;
    static std::function<void()> SwitchHandOnClosestCompetitor;
    static std::function<void()> HideRaceHands;
    // The pets page and the pet state.
    static const Reactive<std::string>* CurrentPet;
    static Command<> OnPetsRefresh;
    static Command<> OnPetUpdate;
    static std::function<bool()> CanFreeActivate;
    /// The active pet's id while an activation runs; empty otherwise.
    static std::function<std::string()> ActivePet;
    /// The personalization window accepted a name.
    static Command<> OnPersonalizationOk;

    [[nodiscard]] static bool On(const Reactive<bool>* flag) { return flag && flag->Get(); }
};

}  // namespace sr
