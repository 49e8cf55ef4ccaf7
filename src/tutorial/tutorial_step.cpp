/*
 * Provides the storage for the tutorial hooks and the waiting helpers from which steps build their
 * sub-steps. The show, hide, OK and spin waits each narrow an engine event and hand it to
 * `WaitEvent`, which subscribes with the controller as owner and holds the step until the event
 * matches. Since the controller owns every subscription and timer made here, a step may wait only
 * while a controller exists.
 */
#include "tutorial/tutorial_step.h"

#include <stdexcept>

#include "base/log.h"
#include "config/records/m_dropped_result.h"
#include "engine/ui/ui_element.h"
#include "session/game_manager.h"
#include "slot/slot_machine_controller.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"

namespace sr {

const Reactive<bool>* TutorialHooks::EventBlocked = nullptr;
const Reactive<bool>* TutorialHooks::InRobbery = nullptr;
const Reactive<bool>* TutorialHooks::InAttack = nullptr;
const Reactive<bool>* TutorialHooks::EventNow = nullptr;
const Reactive<bool>* TutorialHooks::CardsShowed = nullptr;
Command<> TutorialHooks::AttemptToRob;
Command<> TutorialHooks::OnAttack;
Command<> TutorialHooks::OnCardOpened;
Command<> TutorialHooks::OnPlayerInformationOpen;
const Reactive<bool>* TutorialHooks::HasAttackTarget = nullptr;
// Unlike the commands, an empty std::function throws when called, so test these hooks before use.
std::function<std::vector<Node*>()> TutorialHooks::EventCards;
std::function<void(bool)> TutorialHooks::SetRaceTutorBlock;
std::function<void()> TutorialHooks::SwitchHandOnClosestCompetitor;
std::function<void()> TutorialHooks::HideRaceHands;
const Reactive<std::string>* TutorialHooks::CurrentPet = nullptr;
Command<> TutorialHooks::OnPetsRefresh;
Command<> TutorialHooks::OnPetUpdate;
std::function<bool()> TutorialHooks::CanFreeActivate;
std::function<std::string()> TutorialHooks::ActivePet;
Command<> TutorialHooks::OnPersonalizationOk;

TutorialController& ITutorialStep::Tc() {
    TutorialController* controller = TutorialController::Instance();
    if (!controller) throw std::logic_error("a tutorial step runs without its controller");
    return *controller;
}

Owner& ITutorialStep::Owner() {
    return Tc();
}

// Being static, this touches no member after the reset, which may drop the last reference to the
// step. The reset also clears the stored name, so `ChangeStep` starts with no step recorded as
// running.
void ITutorialStep::HandOnToServerStep() {
    Tc().ResetCurrentStep();
    Tc().ChangeStep(GameManager::Tutorial.Get());
}

// With `_analystStep` 4 and `index` 2 the reported id is "4.2".
void ITutorialStep::Report(int index, const std::string& serverId) const {
    TutorialController::SendAnalitics(std::to_string(_analystStep) + "." + std::to_string(index), serverId);
}

// Matches the element's name and ignores the event's second argument. It listens for the call and
// does not look at whether the element is already on screen.
void ITutorialStep::WaitShown(std::function<bool(const std::string&)> match, std::function<void()> then) {
    WaitEvent(
        UIElements::Current().showCalled,
        [match = std::move(match)](const std::string& name, const std::string&) { return match(name); },
        std::move(then));
}

// The name is captured by value because the wait outlives the caller's string.
void ITutorialStep::WaitShown(const std::string& name, std::function<void()> then) {
    WaitShown([name](const std::string& shown) { return shown == name; }, std::move(then));
}

void ITutorialStep::WaitHidden(std::function<bool(const std::string&)> match, std::function<void()> then) {
    WaitEvent(
        UIElements::Current().hideCalled,
        [match = std::move(match)](const std::string& name, const std::string&) { return match(name); },
        std::move(then));
}

void ITutorialStep::WaitHidden(const std::string& name, std::function<void()> then) {
    WaitHidden([name](const std::string& hidden) { return hidden == name; }, std::move(then));
}

void ITutorialStep::WaitOk(std::function<void()> then) {
    WaitEvent(Tc().onOkPressed, std::move(then));
}

void ITutorialStep::WaitSpinResult(SlotType type, std::function<void()> then) {
    SlotMachineController* slot = SlotMachineController::Instance;
    // Without a slot machine `then` is dropped, so the sub-step that asked does not lead on to
    // another.
    if (!slot) {
        sr::Log::Warn("tutorial: no slot machine to wait for");
        return;
    }
    WaitEvent(
        slot->SlotMashineStopped, [type](const MDroppedResult& result) { return result.ResultType == type; },
        std::move(then));
}

// `self` keeps the step alive for a `then` that captured only a raw `this`. `exit` is not tested
// here, so a callback that must stay quiet after `ExitStep` has to test it itself. The step must
// already be held by a shared_ptr, which rules out calls from a constructor.
void ITutorialStep::After(Seconds delay, std::function<void()> then) {
    auto self = shared_from_this();
    Tc().After("TutorialDelayed", delay, [self, then = std::move(then)] { then(); });
}

}  // namespace sr
