/*
 * Plays the later tutorial steps: engine repair, race, fuel, event card and a final word. A
 * substep puts up bubble, captain, hand or space and registers a wait; the callback takes these
 * down, reports to analytics and calls NextStep, which runs the next index. What one substep
 * leaves up is often used by the next, so the order of the cases matters. The repair and the race
 * are linked by kFixEngineKey: the race won't begin while it is "0", and the repair sets it to "1"
 * when done or not needed. Places outside the tutorial are reached through TutorialHooks, whose
 * optional members are tested before use.
 */
#include "tutorial/steps/race_steps.h"

#include "base/log.h"
#include "base/random.h"
#include "config/game_model.h"
#include "config/records/m_dropped_result.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "meta/chests/chest_controller.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/game_manager.h"
#include "ship/home_ship.h"
#include "ship/ship_manager.h"
#include "slot/slot_machine_controller.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

using Emote = TutorialController::CaptainEmotes;
using TC = TutorialController;
using Page = UINavigation::Page;

constexpr const char* kCabinPrize = "RoomUpgradePrize.cabin";
constexpr Seconds kCardHandDelay{0.1};
// One past the last index the engine repair handles, so running it does nothing.
constexpr int kFinished = 5;

// False when no session data is loaded, which PreStep treats like holding no such chest.
bool HoldsCabinPrize() {
    if (!GameManager::Data) return false;
    for (const auto& id : GameManager::Data->chests())
        if (id.find(kCabinPrize) != std::string::npos) return true;
    return false;
}

// A close after a dropped connection carries no chest, and so is no close of the room's prize.
bool IsCabinPrize(const std::shared_ptr<Protocol::Chest>& chest) {
    // A search from the end limited to position 0 can match only at the start, so this tests for a
    // prefix: "RoomUpgradePrize.cabin" followed by anything passes.
    return chest && chest->id().rfind(kCabinPrize, 0) == 0;
}

// Also false when there is no ship or no engine upgrade in it; PreStep then marks the repair as
// done.
bool EngineDamaged() {
    return ShipManager::Data && ShipManager::Data->has_engineupgrade() &&
           ShipManager::Data->engineupgrade().isdamaged();
}

}  // namespace

// --- Engine repair -------------------------------------------------------------------------------------------------

void FixEngineTutorialStep::InitializeStep() {
    const auto& project = GameModel::Project;
    _analystStep = 0;
    if (!project) return;
    for (const auto& record : project->SailraceTutorial) {
        if (record && record->Id == "Sailrace") {
            // One less than the race's own number, so a Step of 5 gives 4. Without a project or a
            // "Sailrace" record the value stays 0.
            _analystStep = record->Step - 1;
            return;
        }
    }
}

void FixEngineTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0: PreStep(); break;
        case 1:
            t.EnableBubble("up");
            t.EnableCaptain();
            // Stays set through the following substeps and is cleared in substep 4, once the
            // engine has been upgraded.
            t.InFixEngineStep = true;
            t.SetText("tutorial.fixEngine.text1", true);
            t.EnableScreenBlock(false);
            t.SetCaptainEmote(Emote::Joy);
            TC::GoToSlotMachine();
            WaitOk([this] {
                // The block is lifted before `exit` is tested, so a step that has been left
                // doesn't keep the screen blocked. The bubble and captain stay up for substep 2,
                // which changes just the text and emote.
                Tc().DisableScreenBlock(false);
                if (exit) return;
                Report(0, "FixEngine");
                NextStep();
            });
            break;
        case 2:
            t.SetCaptainEmote(Emote::Like);
            // On the home ship already, there is no button to point at and no window about to be
            // shown, so an OK takes the place of the wait below.
            if (UINavigation::Current == Page::HomeShip) {
                t.SetText("tutorial.fixEngine.text2", true);
                t.EnableScreenBlock(false);
                WaitOk([this] {
                    Tc().DisableBubble();
                    Tc().DisableScreenBlock(false);
                    Report(1, "FixEngine");
                    NextStep();
                });
                break;
            }
            t.SetText("tutorial.fixEngine.text2", false);
            t.EnableHand("HomeshipButton", true, false);
            // Paired with the second ReverseHand in the callback; drop one and the hand stays
            // turned for the substeps that follow.
            t.ReverseHand();
            t.EnableSpace("HomeshipButtonSpace");
            WaitShown("Homeship", [this] {
                auto& c = Tc();
                TC::ControlNavBar(true);
                c.DisableBubble();
                c.DisableCaptain();
                c.DisableSpace("HomeshipButtonSpace");
                c.ReverseHand();
                // The cleanup above runs even for a step that has been left; the report and the
                // next substep don't.
                if (exit) return;
                Report(1, "FixEngine");
                NextStep();
            });
            break;
        case 3:
            t.EnableHand("SwitchEngine", true, false);
            t.EnableSpace("SwitchEngineSpace");
            WaitShown("ChangeEnginePanel", [this] {
                Tc().DisableSpace("SwitchEngineSpace");
                if (exit) return;
                Report(2, "FixEngine");
                NextStep();
            });
            break;
        case 4:
            // Hand and space share the same short delay, so they appear together, 0.1 seconds
            // after the substep starts.
            t.EnableHandDelayed("Building1", kCardHandDelay, true, false);
            t.EnableSpaceDelayed("BuildingSpace", kCardHandDelay);
            WaitEvent(HomeShip::OnUpgrade, [this] {
                auto& c = Tc();
                // Must come before ChangeStep: if the next step is the race, its first substep
                // reads this key and gives up while it is "0".
                TC::SetPref(TC::kFixEngineKey, "1");
                c.DisableSpace("BuildingSpace");
                c.DisableHand();
                Report(4, "FixEngine");
                c.InFixEngineStep = false;
                c.ChangeStep(GameManager::Tutorial.Get());
                NextStep();
            });
            break;
        default: break;
    }
}

// Decides whether the repair is needed and, if so, when the captain may speak. Setting `substep`
// to kFinished and returning without NextStep ends the step quietly. Otherwise the path leads
// through the cabin chest, if one is to be waited for, and then through the coins to substep 1.
void FixEngineTutorialStep::PreStep() {
    if (TC::Pref(TC::kFixEngineKey) == "1") {
        substep = kFinished;
        return;
    }
    TC::ControlNavBarElement("Shop", true);
    if (!EngineDamaged()) {
        TC::SetPref(TC::kFixEngineKey, "1");
        substep = kFinished;
        return;
    }
    // Shared by two branches below: the money check waits until the cabin prize has been closed,
    // and closes of other chests are filtered out.
    const auto afterChest = [this] {
        WaitEvent(ChestController::OnClose, IsCabinPrize, [this] { CheckAndWaitMoney(); });
    };
    if (SailraceManager::TutorialIsActive.Get()) {
        // The race tutorial is already active and no cabin chest is held, so no close is awaited
        // and the coins are checked at once.
        if (!HoldsCabinPrize()) {
            CheckAndWaitMoney();
        } else {
            afterChest();
        }
        return;
    }
    // Not active yet: first wait for that, and then for the chest to close.
    WaitValue(
        SailraceManager::TutorialIsActive, [](bool on) { return on; }, afterChest);
}

void FixEngineTutorialStep::CheckAndWaitMoney() {
    // With enough for the engine the captain speaks straight away, without a look at the scenes on
    // screen.
    if (ShipManager::CanUpgradeEngine()) {
        NextStep();
        return;
    }
    // The new balance is ignored; it serves as the signal to ask CanUpgradeEngine again. The coins
    // may come in during a raid, attack or card, hence AfterScenes instead of NextStep.
    WaitValue(
        GameManager::Money, [](std::int64_t) { return ShipManager::CanUpgradeEngine(); }, [this] { AfterScenes(); });
}

void FixEngineTutorialStep::AfterScenes() {
    // The captain speaks once the raid or card on screen is over.
    if (TutorialHooks::On(TutorialHooks::InRobbery)) {
        // Matches by part of the name, so a window called, say, "room_damaged" ends the wait.
        WaitHidden([](const std::string& name) { return name.find("_damaged") != std::string::npos; },
                   [this] { NextStep(); });
    } else if (TutorialHooks::On(TutorialHooks::InAttack)) {
        WaitHidden("Attack", [this] { NextStep(); });
    } else if (TutorialHooks::On(TutorialHooks::EventNow)) {
        WaitHidden("Events", [this] { NextStep(); });
    } else {
        // Nothing is in the way, so there is nothing to wait for.
        NextStep();
    }
}

// --- Race ----------------------------------------------------------------------------------------------------------

void SailraceTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystSailraceStep();
}

void SailraceTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            if (TC::Pref(TC::kFixEngineKey) == "0") {
                // The engine repair starts this step again when it ends.
                t.ResetCurrentStep();
                // Returns without a wait, so this run of the step goes no further.
                return;
            }
            // Nothing is shown until the race itself is active along with its tutorial.
            WaitValue(
                SailraceManager::TutorialIsActiveWithSailrace, [](bool on) { return on; }, [this] { NextStep(); });
            break;
        case 1:
            t.EnableBubble("up");
            t.EnableCaptain();
            t.SetText("tutorial.fixEngine.text3", true);
            t.EnableScreenBlock(false);
            t.SetCaptainEmote(Emote::Joy);
            WaitOk([this] {
                Tc().DisableBubble();
                Tc().DisableCaptain();
                Tc().DisableScreenBlock(false);
                if (exit) return;
                Report(0, "Sailrace");
                NextStep();
            });
            break;
        case 2:
            // With the race page open already, a wait for it to be shown might not end. Skipping
            // ahead also skips the report numbered 1.
            if (UINavigation::Current == Page::Sailrace) {
                NextStep();
                return;
            }
            t.EnableHand("OpenSailrace", true, false);
            // Turned back by the second call in the callback, as in the engine repair.
            t.ReverseHand();
            t.EnableSpace("OpenSailraceSpace");
            WaitShown("Sailrace", [this] {
                Tc().DisableHand();
                Tc().DisableSpace("OpenSailraceSpace");
                Tc().ReverseHand();
                if (exit) return;
                Report(1, "Sailrace");
                NextStep();
            });
            break;
        case 3:
            t.EnableBubble("up");
            t.EnableScreenBlock(false);
            t.SetText("tutorial.sailrace.text1", true);
            t.SetCaptainEmote(Emote::Regular);
            WaitOk([this] {
                Tc().DisableBubble();
                Tc().DisableScreenBlock(false);
                if (exit) return;
                Report(2, "Sailrace");
                NextStep();
            });
            break;
        case 4:
            // The hands over the race belong to the hooks: this call places one and HideRaceHands
            // below removes them. Either hook may be unset.
            if (TutorialHooks::SwitchHandOnClosestCompetitor) TutorialHooks::SwitchHandOnClosestCompetitor();
            t.EnableBubble("up");
            // False here, as the player goes on by opening a competitor's information and not by
            // an OK.
            t.SetText("tutorial.sailrace.text2", false);
            t.EnableSpace("TargetAreaSpace");
            t.SetCaptainEmote(Emote::Regular);
            WaitEvent(TutorialHooks::OnPlayerInformationOpen, [this] {
                Tc().DisableBubble();
                Tc().DisableSpace("TargetAreaSpace");
                if (TutorialHooks::HideRaceHands) TutorialHooks::HideRaceHands();
                if (exit) return;
                Report(3, "Sailrace");
                NextStep();
            });
            break;
        // The braces give `chosen` a scope of its own; without them the jump to a later case would
        // cross its initialization, which C++ doesn't allow.
        case 5: {
            t.EnableHand("ChooseTarget", true, false);
            // One callback for both waits below, so whichever source tells of the target, the
            // cleanup and report are the same.
            const auto chosen = [this] {
                Tc().DisableHand();
                Tc().DisableSpace("ChooseTargetSpace");
                if (exit) return;
                Report(4, "Sailrace");
                TC::ControlNavBar(true);
                NextStep();
            };
            // The hook's own flag is preferred when it is set; otherwise a target in the session,
            // any non-null one, counts as chosen.
            if (TutorialHooks::HasAttackTarget) {
                WaitValue(
                    *TutorialHooks::HasAttackTarget, [](bool on) { return on; }, chosen);
            } else {
                WaitValue(
                    GameManager::Target, [](const auto& target) { return target != nullptr; }, chosen);
            }
            break;
        }
        case 6:
            // The last substep: the race part ends with the first stop of the slot machine after a
            // target was chosen. NextStep then reaches an index with no case, which does nothing.
            if (SlotMachineController* slot = SlotMachineController::Instance) {
                WaitEvent(slot->SlotMashineStopped, [this] {
                    Report(5, "Sailrace");
                    NextStep();
                });
            }
            break;
        default: break;
    }
}

// --- Fuel ----------------------------------------------------------------------------------------------------------

void FuelTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystSailraceStep();
}

void FuelTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            TC::ControlNavBar(true);
            // Nothing is shown until a spin gives fuel, so the player can go on playing for many
            // spins before the explanation starts.
            WaitSpinResult(SlotType::Fuel, [this] {
                Report(0, "Fuel");
                NextStep();
            });
            break;
        case 1:
            t.EnableBubble("up");
            t.SetText("tutorial.fuel.text2", true);
            t.EnableSpace("SlotResultStencil");
            // The bubble is left up on purpose, as the next substep puts its text in it and adds
            // the captain.
            WaitOk([this] {
                Tc().DisableSpace("SlotResultStencil");
                Report(1, "Fuel");
                NextStep();
            });
            break;
        case 2:
            t.EnableBubble("up");
            t.EnableCaptain();
            t.SetText("tutorial.fuel.text3", true);
            t.EnableSpace("FuelStencil");
            t.SetCaptainEmote(Emote::Regular);
            // The last substep: it clears the screen and reports, with no further call to
            // NextStep.
            WaitOk([this] {
                Tc().DisableBubble();
                Tc().DisableCaptain();
                Tc().DisableSpace("FuelStencil");
                Report(2, "Fuel");
            });
            break;
        default: break;
    }
}

// --- Event card ----------------------------------------------------------------------------------------------------

void EventTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystSailraceStep();
}

void EventTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            TC::ControlNavBar(true);
            // As with fuel, the explanation waits for the spin that brings the event.
            WaitSpinResult(SlotType::Event, [this] {
                Report(0, "Event");
                NextStep();
            });
            break;
        case 1:
            t.EnableBubble("up");
            t.EnableScreenBlock(false);
            t.SetText("tutorial.event.text1", true);
            WaitOk([this] {
                Tc().DisableBubble();
                Tc().DisableScreenBlock(false);
                Tc().DisableCaptain();
                Report(1, "Event");
                NextStep();
            });
            break;
        case 2: {
            // Run once the cards are showing; it points the hand at one of them, picked at random.
            const auto point = [] {
                const auto cards = TutorialHooks::EventCards ? TutorialHooks::EventCards() : std::vector<Node*>{};
                // Has to come before the draw: with no cards there is no valid index. With 3 cards
                // the draw gives 0, 1 or 2.
                if (cards.empty()) return;
                Node* card = cards[static_cast<std::size_t>(Random::Below(Random::Engine(), cards.size()))];
                if (card) Tc().EnableHand(*card, true, false);
            };
            // Without this hook no hand is shown, but the substep can still end by the wait below.
            if (TutorialHooks::CardsShowed) {
                WaitValue(
                    *TutorialHooks::CardsShowed, [](bool on) { return on; }, point);
            }
            // Registered at once and not after the cards are showing, so that a card opened early
            // isn't missed.
            WaitEvent(TutorialHooks::OnCardOpened, [this] {
                Report(2, "Event");
                NextStep();
            });
            break;
        }
        case 3:
            t.EnableHand("CardGo", true, false);
            // Held from here through substep 4 and released by the OK of substep 5; a change to
            // these substeps has to keep that release.
            if (TutorialHooks::SetRaceTutorBlock) TutorialHooks::SetRaceTutorBlock(true);
            WaitHidden("Events", [this] {
                Report(3, "Event");
                NextStep();
            });
            break;
        case 4:
            t.EnableBubble("up");
            t.SetText("tutorial.event.text2", true);
            t.SetCaptainEmote(Emote::Joy);
            // Takes true where the other substeps pass false, and the callback passes the same
            // value when it lifts the block.
            t.EnableScreenBlock(true);
            WaitOk([this] {
                Tc().DisableScreenBlock(true);
                Report(4, "Event");
                NextStep();
            });
            break;
        case 5:
            t.EnableBubble("up");
            t.EnableSpace("EventStencil");
            t.SetText("tutorial.event.text3", true);
            t.SetCaptainEmote(Emote::Regular);
            // The last substep: after the report it releases the race block taken in substep 3.
            WaitOk([this] {
                Tc().DisableBubble();
                Tc().DisableSpace("EventStencil");
                Report(5, "Event");
                if (TutorialHooks::SetRaceTutorBlock) TutorialHooks::SetRaceTutorBlock(false);
            });
            break;
        default: break;
    }
}

// --- Final ---------------------------------------------------------------------------------------------------------

void FinalTutorialStep::RunSubstep(int index) {
    // There is just one substep; any other index does nothing.
    if (index != 0) return;
    auto& t = Tc();
    t.EnableBubble("up");
    t.EnableCaptain();
    t.SetText("tutorial.final.text1", true);
    t.EnableScreenBlock(false);
    // The callback captures nothing, as it works through the controller alone and starts no
    // further step.
    WaitOk([] {
        Tc().DisableBubble();
        Tc().DisableCaptain();
        Tc().DisableScreenBlock(false);
    });
}

}  // namespace sr
