/*
 * Runs the tutorial steps that are played on the slot machine. RunSubstep puts up the overlay for
 * one index through the controller, registers a wait and returns; the wait's callback later takes
 * the overlay down, reports the moment and moves the step on or lets it go. SpinWait is the shared
 * way to sit out one spin, and the steps differ mainly in what they wrap round it. Callbacks that
 * test `exit` clear the overlay first, so a step being left still unlocks the screen but neither
 * reports nor advances.
 */
#include "tutorial/steps/slot_steps.h"

#include <optional>
#include <utility>

#include "base/log.h"
#include "config/records/m_dropped_result.h"
#include "session/game_manager.h"
#include "slot/bet_controller.h"
#include "slot/bet_manager.h"
#include "slot/button_controller.h"
#include "slot/slot_machine_controller.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"

namespace sr {

namespace {

using TC = TutorialController;

constexpr const char* kSlotArea = "SlotAreaSpace";

}  // namespace

// Puts two waits on the same spin, one for the start and one for the stop. Without a slot machine
// it logs and drops `then`, so a sub-step that counts on the callback stays where it is.
void SlotTutorialStep::SpinWait(std::function<void(const MDroppedResult&)> then) {
    SlotMachineController* slot = SlotMachineController::Instance;
    if (!slot) {
        Log::Warn("tutorial: no slot machine to wait for");
        return;
    }
    WaitEvent(slot->SlotMashineRunned, [] { Tc().DisableHand(); });
    auto result = std::make_shared<std::optional<MDroppedResult>>();
    WaitEvent(
        slot->SlotMashineStopped,
        [result](const MDroppedResult& dropped) {
            // The condition receives the event's argument while the action takes none, so the
            // result is copied into the shared optional here. Returning true accepts the first
            // stop, which means the optional is filled before the action dereferences it.
            result->emplace(dropped);
            return true;
        },
        [result, then = std::move(then)] { then(**result); });
}

void SlotTutorialStep::SpinWait(std::function<void()> then) {
    SpinWait([then = std::move(then)](const MDroppedResult&) { then(); });
}

void SlotTutorialStep::SpinThenReport(int index, std::string serverId, bool next) {
    // The id is moved into the callback because the spin ends after this call has returned.
    SpinWait([this, index, serverId = std::move(serverId), next] {
        Tc().DisableHand();
        Tc().DisableSpace(kSlotArea);
        if (exit) return;
        Report(index, serverId);
        if (next) NextStep();
    });
}

// --- Coin earning --------------------------------------------------------------------------------------------------

void CoinEarningTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
}

void CoinEarningTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    if (index == 0) {
        t.EnableHand("SlotMachine", true, false);
        t.EnableSpace("SlotMachineSpace");
        // Has to follow EnableHand, which sets the hand's scale afresh and would undo the flip.
        // The callback below flips once more, so 1 becomes -1 here and 1 again there.
        t.ReverseHand();
        TC::GoToHomeShip();
        WaitShown("SlotMachine", [this] {
            auto& c = Tc();
            c.DisableHand();
            c.DisableSpace("SlotMachineSpace");
            c.ReverseHand();
            if (exit) return;
            Report(0, "CoinEarning");
            NextStep();
        });
    } else if (index == 1) {
        t.EnableBubble("middle");
        t.EnableHand("SlotButton", true, false);
        t.EnableSpace(kSlotArea);
        t.SetText("tutorial.coinEarning,text2", false);
        TC::GoToSlotMachine();
        // The first callback only notes that the slot has become blocked; the spin's end is
        // awaited from there. The hand is hidden at this point too, so that does not depend on the
        // start event SpinWait listens for.
        WaitValue(
            SlotMachineController::Blocked, [](bool blocked) { return blocked; },
            [this] {
                Tc().DisableBubble();
                Tc().DisableHand();
                SpinWait([this] {
                    Tc().DisableBubble();
                    Tc().DisableSpace(kSlotArea);
                    if (exit) return;
                    Report(1, "CoinEarning");
                    // There is no sub-step 2, so the step ends here instead of calling NextStep.
                    Tc().ResetCurrentStep();
                });
            });
    }
}

// --- Energy --------------------------------------------------------------------------------------------------------

void EnergyTutorialStep::InitializeStep() {
    // The server's name may already be "Autoroll" when this class is created, and the number found
    // is then that record's. One is taken off to get the energy moment: an "Autoroll" record with
    // step 5 gives 4.
    _analystStep = TC::AnalystMainStep() - (GameManager::Tutorial.Get() == "Autoroll" ? 1 : 0);
}

void EnergyTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    if (index == 0) {
        t.EnableHand("SlotButton", true, false);
        t.EnableSpace(kSlotArea);
        TC::GoToSlotMachine();
        SpinWait([this] {
            // OnComplete is awaited only after the reels have stopped, so a completion raised
            // before that does not count. The slot area stays lit in between.
            WaitEvent(SlotMachineController::OnComplete, [this] {
                Tc().DisableHand();
                Tc().DisableSpace(kSlotArea);
                if (exit) return;
                Report(0, "Energy");
                NextStep();
            });
        });
    } else if (index == 1) {
        t.EnableBubble("up");
        t.SetText("tutorial.energy.text1", true);
        t.EnableSpace("SlotResultStencil");
        WaitOk([this] {
            Tc().DisableBubble();
            Tc().DisableSpace("SlotResultStencil");
            if (exit) return;
            Report(1, "Energy");
            HandOnToServerStep();
        });
    }
}

// --- Auto-spin -----------------------------------------------------------------------------------------------------

void AutorollTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
}

void AutorollTutorialStep::RunSubstep(int index) {
    if (index != 0) return;
    auto& t = Tc();
    TC::GoToSlotMachine();
    t.EnableBubble("up");
    t.EnableHand("SlotButton", true, false);
    t.EnableSpace(kSlotArea);
    t.SetText("tutorial.energy.text2", false);
    SpinWait([] {
        Tc().DisableBubble();
        Tc().DisableSpace(kSlotArea);
        // The number is looked up when the spin ends rather than taken from `_analystStep`. If the
        // server's name then has step 5, the id sent is "5.0".
        TC::SendAnalitics(std::to_string(TC::AnalystMainStep()) + ".0", "Autoroll");
        Tc().ResetCurrentStep();
    });
}

// --- Highest bet ---------------------------------------------------------------------------------------------------

void MaxBetTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
}

// Waits until a bet change leaves the multiplier at `bet`; changes to other values are passed
// over. `next` is the index of the sub-step that follows, so the moment reported is `next - 1`:
// WaitBet(2, 1) reports 0 and WaitBet(3, 2) reports 1.
void MaxBetTutorialStep::WaitBet(int bet, int next) {
    BetController* display = BetController::Instance;
    if (!display) {
        Log::Warn("tutorial: no bet display to wait for");
        return;
    }
    WaitEvent(
        display->OnBetChanged, [bet] { return BetManager::Instance().BetMultiplier() == bet; },
        [this, next] {
            Tc().DisableSpace("BetButtonSpace");
            // After the first raise the bubble and the hand stay up, because sub-step 1 relies on
            // them and lights only the space again.
            if (next == 2) Tc().DisableBubble();
            if (exit) return;
            Report(next - 1, "MaxBet");
            NextStep();
        });
}

void MaxBetTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    const int multiplier = BetManager::Instance().BetMultiplier();
    switch (index) {
        case 0:
            // A bet that is already high enough skips its sub-step without a report. Entering with
            // a multiplier of 3 passes through 0 and 1 at once and lands on the spin.
            if (multiplier >= 2) {
                NextStep();
                return;
            }
            t.EnableBubble("up");
            t.SetText("tutorial.maxBet.text1", false);
            t.EnableHand("BetButton", false, false);
            t.EnableSpace("BetButtonSpace");
            WaitBet(2, 1);
            break;
        case 1:
            if (multiplier >= 3) {
                NextStep();
                return;
            }
            t.EnableSpace("BetButtonSpace");
            WaitBet(3, 2);
            break;
        case 2:
            t.EnableHand("SlotButton", false, false);
            t.EnableSpace(kSlotArea);
            TC::GoToSlotMachine();
            SpinThenReport(2, "MaxBet", false);
            break;
        default: break;
    }
}

// --- Scripted spins ------------------------------------------------------------------------------------------------

void ServerSpinTutorialStep::InitializeStep() {
    // The same class serves both parts of the tutorial, and each part has its own list of step
    // numbers.
    _analystStep = GameManager::InMainTutorial() ? TC::AnalystMainStep() : TC::AnalystSailraceStep();
}

// The index is ignored, as the step has a single moment. If a robbery and an attack are both on,
// only the end of the robbery is awaited.
void ServerSpinTutorialStep::RunSubstep(int) {
    if (TutorialHooks::On(TutorialHooks::InRobbery)) {
        WaitValue(
            *TutorialHooks::InRobbery, [](bool on) { return !on; }, [this] { Light(); });
    } else if (TutorialHooks::On(TutorialHooks::InAttack)) {
        WaitValue(
            *TutorialHooks::InAttack, [](bool on) { return !on; }, [this] { Light(); });
    } else {
        Light();
    }
}

void ServerSpinTutorialStep::Light() {
    auto& t = Tc();
    t.EnableSpace(kSlotArea);
    // During auto-spin the reels start by themselves, so there is no press to point at.
    if (!ButtonController::IsAutoSpin.Get()) t.EnableHand("SlotButton", true, false);
    SpinWait([this] {
        Tc().DisableSpace(kSlotArea);
        if (exit) return;
        const std::string& name = GameManager::Tutorial.Get();
        TC::SendAnalitics(std::to_string(_analystStep) + ".0", name);
        // The name is read after the spin because the server may have moved on meanwhile. The step
        // is let go only while the name is still a scripted spin; this matters because the
        // controller creates a ServerSpinTutorialStep only when no step is current.
        if (name.find("ServerSpin") != std::string::npos) Tc().ResetCurrentStep();
    });
}

}  // namespace sr
