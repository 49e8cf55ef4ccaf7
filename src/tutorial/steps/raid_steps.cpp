/*
 * Drives the slot-machine parts of the tutorial that deal with shields, robbing, attacking and
 * being attacked. A step runs as numbered substeps: a substep puts up the hand, bubble, captain or
 * highlighted space, then registers a wait whose callback takes them down, reports progress and
 * moves on. The steps share the one controller behind Tc(), so whatever a substep leaves up is
 * still there for the next. ExitStep raises exit, and the callbacks that test it do so after their
 * clean-up but before reporting or advancing. The last callback of a step passes control on,
 * through HandOnToServerStep or a change of step.
 */
#include "tutorial/steps/raid_steps.h"

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ship/home_ship.h"
#include "ship/ship_manager.h"
#include "tutorial/steps/piece_prices.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

using Emote = TutorialController::CaptainEmotes;
using TC = TutorialController;

constexpr const char* kSlotArea = "SlotAreaSpace";
constexpr int kPassengers = 4;
// Indexed with the substep number minus 3: substep 3 waits 0.5 s, substep 4 waits 1 s and substep
// 5 waits 2 s. A further robbery substep needs its own entry here, or the index runs past the end.
constexpr Seconds kRobHandDelays[] = {Seconds{0.5}, Seconds{1}, Seconds{2}};
constexpr Seconds kCloseHandDelay{0.6};

}  // namespace

// Gathers the passenger numbers first and then draws an index into that list, so numbers that are
// off screen leave no gaps. With passengers 2 and 4 visible, a drawn index of 1 gives passenger 4.
int PickPassenger(RandomSource& random) {
    std::vector<int> visible;
    for (int n = 1; n <= kPassengers; ++n) {
        const std::string name = "RobPoint" + std::to_string(n);
        if (!TutorialTargets::Has(name)) continue;
        if (Node* point = TutorialTargets::Find(name); point && point->ActiveInHierarchy()) visible.push_back(n);
    }
    // An empty list has no element to index, so it must be caught before the draw. Numbering
    // starts at 1, which leaves 0 free to mean nobody.
    if (visible.empty()) return 0;
    return visible[static_cast<std::size_t>(Random::Below(random, visible.size()))];
}

// --- Shield --------------------------------------------------------------------------------------------------------

void ShieldEarningTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
}

// Substep 0 has no NextStep of its own: going on after the spin is left to SpinThenReport. Substep
// 1 then explains the result and ends the step.
void ShieldEarningTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    if (index == 0) {
        t.EnableHand("SlotButton", true, false);
        t.EnableSpace(kSlotArea);
        TC::GoToSlotMachine();
        SpinThenReport(0, "ShieldEarning");
    } else if (index == 1) {
        t.EnableBubble("up");
        t.EnableCaptain();
        t.SetText("tutorial.shieldEarning.text1", true);
        t.EnableScreenBlock(false);
        t.SetCaptainEmote(Emote::Regular);
        // The bubble, captain and screen block come down before exit is tested. A step that was
        // left while the text was up therefore still clears the screen, but neither reports nor
        // hands on.
        WaitOk([this] {
            Tc().DisableBubble();
            Tc().DisableCaptain();
            Tc().DisableScreenBlock(false);
            if (exit) return;
            Report(1, "ShieldEarning");
            HandOnToServerStep();
        });
    }
}

// --- Robbery -------------------------------------------------------------------------------------------------------

void RobberyTargetTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
}

void RobberyTargetTutorialStep::ExitStep() {
    exit = true;
    Tc().DisableBubble();
    Tc().DisableSpace("SlotResultStencil");
}

void RobberyTargetTutorialStep::Rob(int index, Seconds delay) {
    auto& t = Tc();
    t.EnableSpace("RobberyAreaSpace");
    // The passengers come into view with the scene, so the choice is made among those on screen when the hand is
    // due. With none there (the scene closed under a dropped connection) there is nobody to point at.
    const int at = substep;
    // The player may rob somebody before the hand is due. NextStep has then moved substep away
    // from the remembered value, and this callback does nothing. In substep 5, for instance, a
    // robbery after 1 s would otherwise be followed by a stray hand at 2 s.
    After(delay, [this, at] {
        if (exit || substep != at) return;
        if (const int n = PickPassenger(Random::Engine()); n > 0) {
            Tc().EnableHand("RobPoint" + std::to_string(n), false, false);
        }
    });
    // Registered at once rather than after the delay, so a quick player need not wait for the
    // hand. The hand is taken down whether or not it ever appeared.
    WaitEvent(TutorialHooks::AttemptToRob, [this, index] {
        Tc().DisableHand();
        Tc().DisableSpace("RobberyAreaSpace");
        if (exit) return;
        Report(index, "RobberyTarget");
        NextStep();
    });
}

void RobberyTargetTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            t.EnableHand("SlotButton", true, false);
            t.EnableSpace(kSlotArea);
            TC::GoToSlotMachine();
            SpinThenReport(0, "RobberyTarget");
            break;
        case 1:
            t.EnableBubble("up");
            t.SetText("tutorial.robberyTarget.text1", true);
            t.EnableSpace("SlotResultStencil");
            // The bubble is left up on purpose of the next substep, which places it again at
            // "middle" with a new text; only the stencil belongs to this one.
            WaitOk([this] {
                Tc().DisableSpace("SlotResultStencil");
                if (exit) return;
                Report(1, "RobberyTarget");
                NextStep();
            });
            break;
        case 2:
            t.EnableBubble("middle");
            t.EnableCaptain();
            t.EnableSpace("SlotTargetStencil");
            t.SetText("tutorial.robberyTarget.text2", true);
            t.SetCaptainEmote(Emote::Regular);
            WaitOk([this] {
                auto& c = Tc();
                c.DisableBubble();
                c.DisableHand();
                c.DisableCaptain();
                c.DisableSpace("SlotTargetStencil");
                if (exit) return;
                Report(2, "RobberyTarget");
                // The robbery is opened from here, and the first passenger's substep starts only
                // once "Robbery" is reported as shown. The delay before the hand is thus counted
                // from the scene's appearance and not from the tap on the bubble.
                UIElements::Current().Show("ResultRobbery", "SlotMachine");
                WaitShown("Robbery", [this] { NextStep(); });
            });
            break;
        case 3:
        case 4:
        case 5: Rob(index, kRobHandDelays[index - 3]); break;
        case 6:
            t.EnableHandDelayed("CloseRobbery", kCloseHandDelay, true, true);
            t.EnableSpace("CloseRobberySpace");
            // Matches on a part of the name, so any hidden element with "_damaged" somewhere in
            // its name ends the wait, whatever stands before or after it.
            WaitHidden([](const std::string& name) { return name.find("_damaged") != std::string::npos; },
                       [this] {
                           auto& c = Tc();
                           c.ReverseHand();
                           c.DisableBubble();
                           c.DisableHand();
                           c.DisableSpace("CloseRobberySpace");
                           if (exit) return;
                           Report(6, "RobberyTarget");
                           // The step ends itself and starts whichever step GameManager::Tutorial
                           // holds at this moment, not a fixed successor. The clean-up and the
                           // report belong to this step, so they come before the reset.
                           c.ResetCurrentStep();
                           c.ChangeStep(GameManager::Tutorial.Get());
                       });
            break;
        default: break;
    }
}

// --- Attack --------------------------------------------------------------------------------------------------------

void RevengeTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
}

void RevengeTutorialStep::ExitStep() {
    exit = true;
    Tc().DisableBubble();
    Tc().DisableCaptain();
}

void RevengeTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            t.EnableHand("SlotButton", true, false);
            t.EnableSpace(kSlotArea);
            TC::GoToSlotMachine();
            SpinThenReport(0, "Revenge");
            break;
        case 1:
            t.EnableBubble("middle");
            t.EnableCaptain();
            t.EnableSpace("SlotTargetStencil");
            t.SetText("tutorial.shieldEarning.text2", true);
            t.SetCaptainEmote(Emote::Like);
            WaitOk([this] {
                auto& c = Tc();
                c.DisableBubble();
                c.DisableHand();
                c.DisableSpace("SlotTargetStencil");
                c.DisableCaptain();
                if (exit) return;
                Report(1, "Revenge");
                // As with the robbery, the attack is opened here and the next substep waits for
                // "Attack" to be shown before it points at a target.
                UIElements::Current().Show("ResultAttack", "SlotMachine");
                WaitShown("Attack", [this] { NextStep(); });
            });
            break;
        case 2:
            t.EnableBubble("down");
            t.EnableHand("AttackTarget", true, false);
            t.EnableSpace("AttackTargetSpace");
            t.SetText("tutorial.shieldEarning.text3", false);
            WaitEvent(HomeShip::OnRoomSelected, [this] {
                Tc().DisableBubble();
                Tc().DisableHand();
                Tc().DisableSpace("AttackTargetSpace");
                if (exit) return;
                Report(2, "Revenge");
                NextStep();
            });
            break;
        case 3:
            // This substep puts nothing on screen, so its callback has nothing to take down; it
            // just holds the sequence until the attack is made.
            WaitEvent(TutorialHooks::OnAttack, [this] {
                if (exit) return;
                Report(3, "Revenge");
                NextStep();
            });
            break;
        case 4: {
            // InAttack is a pointer that may be null. In that case no wait is registered and the
            // substep ends here.
            if (!TutorialHooks::InAttack) break;
            auto self = shared_from_this();
            // The callback has to dispose of its own subscription, which does not exist until
            // Subscribe returns, hence the shared holder filled in afterwards. Capturing self
            // keeps the step alive for as long as the callback is held, since this alone would
            // not.
            auto shot = std::make_shared<Subscription>();
            *shot =
                LoginManagerUtil::AddToDisconnect(TutorialHooks::InAttack->Subscribe(Tc(), [this, self, shot](bool on) {
                    // The attack is over when the value turns false; true is ignored. The Active
                    // test keeps a further false after the disposal from reporting and handing on
                    // a second time.
                    if (on || !shot->Active()) return;
                    shot->Dispose();
                    Tc().DisableBubble();
                    Tc().DisableHand();
                    Report(4, "Revenge");
                    HandOnToServerStep();
                }));
            break;
        }
        default: break;
    }
}

// --- Attacked ------------------------------------------------------------------------------------------------------

void YouAttackedTutorialStep::InitializeStep() {
    _analystStep = TC::AnalystMainStep();
    // Gives the key a definite value on the first run. ExitStep later writes "1", which the next
    // test reads as a step already begun and left.
    if (TC::Pref(TC::kSkipYouAttacked).empty()) TC::SetPref(TC::kSkipYouAttacked, "0");
    // A resumed step skips the attack message and the repair. On the home ship it starts at
    // substep 2, which leads back to the slot machine; on any other page it starts at substep 3,
    // the spin. The damage and money checks below are not reached.
    if (TC::Pref(TC::kSkipYouAttacked) == "1") {
        substep = UINavigation::Current == UINavigation::Page::HomeShip ? 2 : 3;
        return;
    }
    // One damaged piece is enough to keep the starting substep as it is, so the whole walk to the
    // repair is played.
    bool damaged = false;
    for (int k = 0; k < PiecePrices::Count(); ++k) damaged = damaged || PiecePrices::Damaged(k);
    if (damaged) return;
    // With nothing to repair, the money decides. If the cheapest upgrade costs 1000, a balance of
    // 501 calls RevengeStep, while exactly 500 goes straight to the spin, as the comparison is
    // strict.
    if (GameManager::Money.Get() > ShipManager::FindMinUpgradePrice() / 2) {
        GameManager::RevengeStep();
    } else {
        substep = 3;
    }
}

void YouAttackedTutorialStep::ExitStep() {
    exit = true;
    // Written on leaving at whatever substep, so the next InitializeStep takes the resume branch.
    TC::SetPref(TC::kSkipYouAttacked, "1");
    auto& t = Tc();
    t.DisableHand();
    t.DisableSpace("HomeshipButtonSpace");
    t.DisableSpace("BuildingSpace");
    t.DisableBubble();
    t.DisableCaptain();
}

// The reported numbers are not the substep indices: substep 0 reports 0, but substeps 1, 2 and 3
// report 2, 3 and 4. Keep the two apart when adding or moving a substep.
void YouAttackedTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            t.EnableBubble("up");
            t.EnableCaptain();
            t.SetText("tutorial.youAttacked.text1", false);
            t.EnableHand("HomeshipButton", true, false);
            t.EnableSpace("HomeshipButtonSpace");
            t.ReverseHand();
            t.SetCaptainEmote(Emote::Fire);
            TC::GoToSlotMachine();
            // Waits for the page and not for a press on the button, so reaching the home ship by
            // any route counts. ReverseHand takes no argument and is called once on the way in and
            // once here, ahead of the exit test, so the pair stays complete.
            WaitShown("Homeship", [this] {
                auto& c = Tc();
                c.DisableBubble();
                c.ReverseHand();
                c.DisableHand();
                c.DisableSpace("HomeshipButtonSpace");
                if (exit) return;
                Report(0, "YouAttacked");
                NextStep();
            });
            break;
        case 1:
            t.EnableBubble("up");
            t.SetText("tutorial.youAttacked.text2", false);
            TC::ControlNavBarElement("Upgrades", true);
            t.EnableHand("Building1", true, false);
            t.EnableSpace("BuildingSpace");
            WaitEvent(HomeShip::OnUpgrade, [this] {
                Tc().DisableBubble();
                Tc().DisableHand();
                Tc().DisableSpace("BuildingSpace");
                if (exit) return;
                Report(2, "YouAttacked");
                NextStep();
            });
            break;
        case 2:
            t.EnableBubble("up");
            // In a full run the captain is still up from substep 0, whose callback does not remove
            // it. A resumed step can start right here, though, and then this call is what brings
            // the captain in.
            t.EnableCaptain();
            t.SetText("tutorial.youAttacked.text3", false);
            t.EnableHand("SlotMachine", true, false);
            t.EnableSpace("SlotMachineSpace");
            t.ReverseHand();
            t.SetCaptainEmote(Emote::Joy);
            TC::GoToHomeShip();
            WaitShown("SlotMachine", [this] {
                auto& c = Tc();
                c.DisableBubble();
                c.DisableCaptain();
                c.ReverseHand();
                c.DisableHand();
                c.DisableSpace("SlotMachineSpace");
                if (exit) return;
                Report(3, "YouAttacked");
                NextStep();
            });
            break;
        case 3:
            t.EnableHand("SlotButton", true, false);
            t.EnableSpace(kSlotArea);
            SpinThenReport(4, "YouAttacked", false);
            break;
        default: break;
    }
}

}  // namespace sr
