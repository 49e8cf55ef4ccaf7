/*
 * Plays the intro as three steps in a row: the greeting, the first build and the player's name.
 * RunSubstep dresses the screen for one index and registers a wait, whose callback clears up,
 * sends analytics and moves on. `substep` holds the index that NextStep runs next, so assigning it
 * beforehand makes a jump or a loop. Progress is kept under kIntroKey as "1", "2" and "3", written
 * before the change to the next step. The build and name steps set `exit` when left, for callbacks
 * that fire afterwards.
 */
#include "tutorial/steps/intro_steps.h"

#include "engine/ui/ui_element.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "tutorial/steps/piece_prices.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"

namespace sr {

namespace {

using Emote = TutorialController::CaptainEmotes;
using TC = TutorialController;

constexpr Seconds kSecondHandDelay{3};
constexpr int kPersonalizationHandOrder = 100;
constexpr const char* kPersonalization = "Personalization";

}  // namespace

// --- Greeting ------------------------------------------------------------------------------------------------------

void GreetingsTutorialStep::RunSubstep(int index) {
    if (index != 0) return;
    auto& t = Tc();
    t.EnableBubble("up");
    t.EnableCaptain();
    // The second argument is true where a substep goes on by WaitOk, and false where it waits for
    // the player to act in the game.
    t.SetText("tutorial.greetings.text1", true);
    t.EnableScreenBlock(false);
    t.SetCaptainEmote(Emote::Regular);
    TC::ControlNavBarElement("Upgrades", false);
    TC::GoToHomeShip();
    WaitOk([] {
        Tc().DisableScreenBlock(false);
        TC::SendAnalitics("0", "Greetings");
        TC::SetPref(TC::kIntroKey, "1");
        // The bubble and the captain stay up for the build.
        Tc().ChangeStep("building");
    });
}

// --- First build ---------------------------------------------------------------------------------------------------

void BuildingTutorialStep::InitializeStep() {
    // Too few coins for the cheapest upgrade: start with the closing word instead of the check.
    if (GameManager::Money.Get() < ShipManager::FindMinUpgradePrice()) substep = 3;
    lastPrice = GameManager::Money.Get();
}

void BuildingTutorialStep::ExitStep() {
    exit = true;
    UIElements::Current().Hide("Upgrade", "Homeship");
}

void BuildingTutorialStep::RunSubstep(int index) {
    switch (index) {
        case 1: Check(); break;
        case 2: Build(); break;
        case 3: Close(); break;
        default: break;
    }
}

void BuildingTutorialStep::Check() {
    TC::GoToHomeShip();
    // The ship may not be loaded yet, and the price below depends on its current level.
    WaitValue(
        ShipManager::RxData, [](const ShipManager::ShipPtr& ship) { return ship != nullptr; },
        [this] {
            // A first piece at its last level has nothing more to build.
            const auto price = PiecePrices::Next(0);
            // The empty price is tested first, as it must not be dereferenced. At a price of 100,
            // 99 coins lead to Close and 100 to Build.
            if (!price || GameManager::Money.Get() < *price) {
                substep = 3;
            } else {
                // Kept so that Build can tell this ship object from the one that replaces it.
                _oldData = ShipManager::Data;
            }
            NextStep();
        });
}

void BuildingTutorialStep::Build() {
    auto& t = Tc();
    t.EnableBubble("up");
    t.EnableCaptain();
    t.SetText("tutorial.building.text1", false);
    t.SetCaptainEmote(Emote::Regular);
    TC::ControlNavBarElement("Upgrades", true);
    TC::GoToHomeShip();
    t.EnableHand("Building1", true, false);
    t.EnableSpace("BuildingSpace");
    // This is the balance before the purchase, not a price; the wait below looks for a smaller
    // one.
    lastPrice = GameManager::Money.Get();
    // An upgrade counts as finished after three stages: the event, the coins going down, and a new
    // ship object with at least two room pieces. Going back to Check sooner could read the old
    // level or balance.
    WaitEvent(ShipManager::OnUpgradePiece, [this] {
        Tc().DisableHand();
        Tc().DisableSpace("BuildingSpace");
        if (exit) return;
        WaitValue(
            GameManager::Money, [this](std::int64_t money) { return money < lastPrice; },
            [this] {
                WaitValue(
                    ShipManager::RxData,
                    [this](const ShipManager::ShipPtr& ship) {
                        return ship && ship != _oldData && ship->roomupgrades_size() >= 2;
                    },
                    [this] {
                        // The level goes between "1." and "1", so level 2 is sent as "1.21".
                        TC::SendAnalitics("1." + std::to_string(PiecePrices::Level(0)) + "1", "Building");
                        // Back to Check, which comes here again while a next level exists and the
                        // coins last.
                        substep = 1;
                        NextStep();
                    });
            });
    });
}

void BuildingTutorialStep::Close() {
    auto& t = Tc();
    t.DisableHand();
    t.DisableSpace("BuildingSpace");
    t.EnableBubble("up");
    t.EnableCaptain();
    t.SetText("tutorial.building.text3", true);
    t.EnableScreenBlock(false);
    t.SetCaptainEmote(Emote::Like);
    TC::GoToHomeShip();
    WaitOk([this] {
        Tc().DisableCaptain();
        Tc().DisableBubble();
        Tc().DisableScreenBlock(false);
        if (exit) return;
        // Here one is added to the level, so level 2 is sent as "1.3".
        TC::SendAnalitics("1." + std::to_string(PiecePrices::Level(0) + 1), "Building");
        TC::SetPref(TC::kIntroKey, "2");
        Tc().ChangeStep("ask_name");
    });
}

// --- Name ----------------------------------------------------------------------------------------------------------

void AskNameTutorialStep::InitializeStep() {
    // A player who is no guest isn't asked; substep 5 sends the same three events and goes on.
    if (!ProfileService::IsGuest()) substep = 5;
}

// The step can be left during any substep, so this takes down the hand, bubble, captain, block and
// space whichever of them are up.
void AskNameTutorialStep::ExitStep() {
    auto& t = Tc();
    t.DisableHand();
    t.DisableBubble();
    t.DisableCaptain();
    t.DisableScreenBlock(false);
    t.DisableSpace("AskNameFirstStepSpace");
    t.Cancel("TutorialDelayed");
    exit = true;
}

void AskNameTutorialStep::Advance(int at) {
    // While substep `at` runs, `substep` already holds at + 1. With Advance(1) the first of the
    // three waits finds 2 and goes on; the others then find another number and return, so "2.1" is
    // sent once.
    if (substep != at + 1 || exit) return;
    Tc().DisableHand();
    TC::SendAnalitics("2.1", "AskName");
    NextStep();
}

void AskNameTutorialStep::RunSubstep(int index) {
    auto& t = Tc();
    switch (index) {
        case 0:
            t.EnableBubble("up");
            t.EnableCaptain();
            t.DisableScreenBlock(false);
            t.SetText("tutorial.askName.text1", false);
            t.EnableHand("AskNameFirstStep", true, false);
            t.EnableSpace("AskNameFirstStepSpace");
            TC::GoToHomeShip();
            WaitShown(kPersonalization, [this] {
                auto& c = Tc();
                c.DisableBubble();
                c.DisableCaptain();
                c.DisableHand();
                c.DisableSpace("AskNameFirstStepSpace");
                if (exit) return;
                TC::SendAnalitics("2.0", "AskName");
                NextStep();
            });
            break;
        case 1:
            // Changed for the personalization window; substep 2 puts kHandOrder back.
            t.SetHandOrder(kPersonalizationHandOrder);
            t.EnableHandDelayed("AskNameSecondStep", kSecondHandDelay, true, false);
            // Whichever comes first: the server's answer, the window's accept, or the window closing.
            WaitEvent(ProfileService::OnProfile, [this] { Advance(1); });
            WaitEvent(TutorialHooks::OnPersonalizationOk, [this] { Advance(1); });
            WaitHidden(kPersonalization, [this] { Advance(1); });
            break;
        case 2:
            t.SetHandOrder(TC::kHandOrder);
            t.EnableBubble("up");
            t.EnableCaptain();
            t.EnableScreenBlock(false);
            t.SetText("tutorial.askName.text2", true);
            t.SetCaptainEmote(Emote::Regular);
            TC::GoToHomeShip();
            WaitOk([this] {
                if (exit) return;
                auto& c = Tc();
                c.DisableBubble();
                c.DisableCaptain();
                c.DisableScreenBlock(false);
                TC::SendAnalitics("2.2", "AskName");
                TC::SetPref(TC::kIntroKey, "3");
                c.ResetCurrentStep();
                // The next step's name comes from the session data, and is empty when none is
                // loaded.
                c.ChangeStep(GameManager::Data ? GameManager::Data->tutorial() : std::string());
            });
            break;
        case 5:
            // The growing delays keep the three events in order.
            t.SendAnaliticsWithTimeOut("2.0", "AskName", Seconds{0.1});
            t.SendAnaliticsWithTimeOut("2.1", "AskName", Seconds{0.2});
            t.SendAnaliticsWithTimeOut("2.2", "AskName", Seconds{0.3});
            TC::SetPref(TC::kIntroKey, "3");
            t.ResetCurrentStep();
            t.ChangeStep(GameManager::Data ? GameManager::Data->tutorial() : std::string());
            break;
        default: break;
    }
}

}  // namespace sr
