/*
 * Drives the tutorial controller in a live scene and checks which step runs, which overlay parts
 * show and which node receives a tap. A test sets the profile and the stored progress with Player,
 * registers screen rectangles with Target, gives the controller its orders, and lets Frames or Run
 * advance the engine before it reads the result. Step changes are read from CurrentStep and
 * CurrentStepName, while the shade is judged by hit tests, so a band that is drawn but lets taps
 * through would be noticed.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "tutorial/steps/raid_steps.h"
#include "tutorial/tutorial_step.h"
#include "tutorial_fixture.h"

namespace sr::testing {
namespace {

// The stored IntroKey decides over the requested name: "0", "1" and "2" each select an intro step,
// while "3" lets "CoinEarning" through.
TEST_F(TutorialTest, TheIntroTakesThePlaceOfAnyStepUntilItIsDone) {
    struct Case {
        std::string introKey;
        std::string step;
    };
    // Without a prefs document the stored progress is unknown and the name stays as given.
    for (const Case& c : {Case{"0", "greetings"}, Case{"1", "building"}, Case{"2", "ask_name"},
                          Case{"3", "CoinEarning"}, Case{"", "CoinEarning"}}) {
        Player("CoinEarning", true, c.introKey);
        controller->ChangeStep("CoinEarning");
        EXPECT_EQ(controller->CurrentStepName(), c.step) << "IntroKey " << c.introKey;
        // The running step is dropped between cases, since it could otherwise hold its place
        // against the next ChangeStep.
        controller->ResetCurrentStep();
    }
}

TEST_F(TutorialTest, ARunningStepIsNeitherRestartedNorInterruptedByAScriptedSpin) {
    Player("Energy", true);
    controller->ChangeStep("Energy");
    // The step object is kept, not its name, so a restart that put a new object of the same class
    // in its place would fail the comparison.
    const auto energy = controller->CurrentStep();
    // The same class again, "Autoroll" while the energy step runs, and a scripted spin: the energy step goes on.
    for (const char* name : {"Energy", "Autoroll", "ServerSpin5"}) {
        controller->ChangeStep(name);
        EXPECT_EQ(controller->CurrentStep(), energy) << name;
    }
    // With no step running, the same scripted spin that was ignored a moment ago is accepted.
    controller->ResetCurrentStep();
    controller->ChangeStep("ServerSpin5");
    EXPECT_EQ(controller->CurrentStepName(), "ServerSpin5");
}

TEST_F(TutorialTest, AStepNameWithoutAStepTakesTheWholeOverlayDown) {
    Player("CoinEarning", true, "0");
    Target("SlotButton", {0, 0}, {200, 100});
    controller->ChangeStep("CoinEarning");  // the greeting: bubble, captain and a screen block
    // The greeting does not bring up all the parts, so a hand and a lit space are added to have
    // something of each kind to take down.
    controller->EnableHand("SlotButton", false, false);
    controller->EnableSpace("SlotButton");
    Run(Seconds{0.5});
    // Without this check the expectations below could pass on an overlay that had never appeared.
    ASSERT_TRUE(Shown("Bubble") && Shown("Captain") && controller->tutorialScreenBlock->ActiveSelf());

    // IntroKey "3" keeps the intro from taking the place of "MainFinal", so the controller really
    // meets a name that has no step.
    Player("MainFinal", false, "3");
    controller->ChangeStep("MainFinal");
    Run(Seconds{0.5});
    EXPECT_EQ(controller->CurrentStep(), nullptr);
    EXPECT_FALSE(Shown("Bubble") || Shown("Captain") || Shown("Hand"));
    EXPECT_FALSE(controller->tutorialScreenBlock->ActiveSelf());
    EXPECT_TRUE(controller->LitSpaces().empty());
}

TEST_F(TutorialTest, ADroppedStepFinishesItsPendingWaitSafely) {
    Player("CoinEarning", true, "0");
    controller->ChangeStep("CoinEarning");
    // A weak pointer does not keep the step alive, so expired() shows exactly when its last owner
    // lets go.
    std::weak_ptr<ITutorialStep> greeting = controller->CurrentStep();
    controller->ResetCurrentStep();
    // Nobody but its wait holds the greeting now; the OK still finishes it and the build follows.
    ASSERT_FALSE(greeting.expired());
    // The OK ends the wait that still holds the greeting. The greeting then stores "1" as the
    // intro progress, "building" starts, and the old step is freed.
    controller->OnOkPressed();
    EXPECT_EQ(TutorialController::Pref(TutorialController::kIntroKey), "1");
    EXPECT_EQ(controller->CurrentStepName(), "building");
    EXPECT_TRUE(greeting.expired());
}

TEST_F(TutorialTest, ALitSpaceDimsAndBlocksAllButItsOwnRectangle) {
    Node& button = Target("BetButton", {100, -300}, {300, 120});
    controller->EnableSpace("BetButton");
    Frames();
    Input& input = engine.GetInput();
    const Rect r = button.WorldRect();
    EXPECT_EQ(input.HitTest(r.Center()), &button);
    // Four points lie 20 units beyond one edge of the rectangle each, to find gaps between the
    // bands, and (10, 10) lies far away from it.
    for (Vec2 outside : {Vec2{r.x - 20, r.y + 10}, Vec2{r.x + 10, r.y + r.height + 20}, Vec2{r.x + r.width + 20, r.y},
                         Vec2{r.x + 10, r.y - 20}, Vec2{10, 10}}) {
        Node* hit = input.HitTest(outside);
        ASSERT_NE(hit, nullptr);
        EXPECT_THAT(hit->Name(), ::testing::StartsWith("Shade")) << outside.x << "," << outside.y;
    }
    controller->DisableSpace("BetButton");
    Frames();
    // Nothing else lies at this point, so a null hit means that the shade has stopped taking taps.
    EXPECT_EQ(input.HitTest({10, 10}), nullptr);
}

TEST_F(TutorialTest, NamesThatAreNotOnScreenAreSkipped) {
    // One name belongs to a node that has since been destroyed and the other was never registered.
    // Both must be passed over without a hand or a lit space.
    Node& gone = Target("CloseRobbery", {0, 0}, {100, 100});
    gone.Destroy();
    Frames();
    for (const char* name : {"CloseRobbery", "NeverRegistered"}) {
        controller->EnableHand(name, true, false);
        controller->EnableSpace(name);
    }
    Frames();
    EXPECT_FALSE(controller->HandShown());
    EXPECT_TRUE(controller->LitSpaces().empty());
}

TEST_F(TutorialTest, TheHandKeepsToItsLatestOrder) {
    Target("SlotButton", {0, 0}, {200, 100});
    // A delayed hand cancelled before its time never shows.
    controller->EnableHandDelayed("SlotButton", Seconds{0.5}, true, false);
    controller->DisableHand();
    // The run lasts twice the delay, long enough for a timer that survived the cancel to show the
    // hand.
    Run(Seconds{1});
    EXPECT_FALSE(controller->HandShown());
    // Reversing twice restores the orientation; showing the hand again sets it afresh.
    controller->EnableHand("SlotButton", true, true);
    // A scale of -1 on y is the reversed hand. Two reversals take it from -1 to 1 and back to -1,
    // while EnableHand sets the value from its last argument whatever it was before.
    EXPECT_EQ(controller->handAnchor->Scale().y, -1);
    controller->ReverseHand();
    controller->ReverseHand();
    EXPECT_EQ(controller->handAnchor->Scale().y, -1);
    controller->EnableHand("SlotButton", true, false);
    EXPECT_EQ(controller->handAnchor->Scale().y, 1);
}

TEST_F(TutorialTest, AReplacedReminderLeavesTheNextOneAlone) {
    Player("Final", false);
    Target("SlotMachine", {0, -800}, {200, 150});
    Target("OpenSailrace", {300, -800}, {200, 150});
    // This page element shares the name "SlotMachine" with the target above, but they are separate
    // things: the hand points at the target, while the "BonusWheel" reminder waits for the page to
    // be shown.
    Node& page = root.AddChild("SlotPage");
    auto& element = page.Add<UIElement>();
    element.name = "SlotMachine";
    element.category = "Main";
    Frames();
    controller->ChangeStep("BonusWheel");  // waits for the slot page
    controller->ChangeStep("SailraceFinishAlert");
    ASSERT_EQ(controller->CurrentStepName(), "SailraceFinishAlert");
    // Showing the page ends the wait of the reminder that was replaced. Its continuation must not
    // remove the hand or the step of the one that took over.
    element.Show();
    Frames();
    EXPECT_TRUE(controller->HandShown());
    EXPECT_EQ(controller->CurrentStepName(), "SailraceFinishAlert");
}

TEST_F(TutorialTest, ARobberyPointsOnlyAtPassengersOnScreen) {
    std::vector<Node*> points;
    for (int n = 1; n <= 4; ++n) points.push_back(&Target("RobPoint" + std::to_string(n), {n * 150.0f, 0}, {80, 80}));
    points[0]->SetActive(false);
    points[2]->SetActive(false);
    SeededRandom random(7);
    // Points 1 and 3 are hidden, so only 2 and 4 may come up. An even pick that ignored visibility
    // would get through forty draws about once in 2^40 runs.
    for (int i = 0; i < 40; ++i) EXPECT_THAT(PickPassenger(random), ::testing::AnyOf(2, 4));
    points[1]->SetActive(false);
    points[3]->SetActive(false);
    // Points are numbered from 1, which leaves 0 free to mean that there is nobody to point at.
    EXPECT_EQ(PickPassenger(random), 0);
}

TEST_F(TutorialTest, AWindowOverTheLitSpaceCanBeClosedWhileOneThatHoldsItKeepsTheShade) {
    // The overlay sorts at 45 and the windows at 20, so a tap reaches a window's close button only
    // if the overlay gives way.
    auto& overlay = controller->GetNode().Add<Canvas>();
    overlay.overrideSorting = true;
    overlay.sortingOrder = 45;
    // A window drawn below the overlay, as every window is: its shade takes all taps, its close lies in the dark.
    const auto window = [this](const std::string& name) -> UIElement& {
        Node& node = root.AddChild(name);
        node.SetAnchors({0, 0}, {1, 1});
        node.SetSizeDelta({0, 0});
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = "Main";
        // The canvas is not added here because it comes with the UIElement, so the element must be
        // added first.
        node.Get<Canvas>()->overrideSorting = true;
        node.Get<Canvas>()->sortingOrder = 20;
        Node& shade = node.AddChild(name + "Shade");
        shade.SetAnchors({0, 0}, {1, 1});
        shade.SetSizeDelta({0, 0});
        shade.Add<Image>();
        // The close button is added after the window's shade, so it lies above it and takes the
        // taps within its own area. Its place at (300, 500) is well outside the lit space at (0,
        // -300).
        Node& close = node.AddChild(name + "Close");
        close.SetSizeDelta({100, 100});
        close.SetAnchoredPosition({300, 500});
        close.Add<Image>();
        return element;
    };
    Input& input = engine.GetInput();
    const auto hitName = [&input](Node& node) {
        Node* hit = input.HitTest(node.WorldRect().Center());
        // A tap that hits nothing gives an empty name, which matches none of the expected ones.
        return hit ? hit->Name() : std::string();
    };

    UIElement& settings = window("Settings");
    settings.Show(true);
    Node& space = Target("SlotMachineSpace", {0, -300}, {300, 120});
    controller->EnableSpace("SlotMachineSpace");
    controller->EnableHand("SlotMachineSpace", true, false);
    Frames();
    Node& close = *root.Find("Settings/SettingsClose");
    // The open window does not contain the lit space, so the overlay withdraws its shade, hand and
    // bubble, and the tap reaches the button below.
    EXPECT_TRUE(controller->StandsAside());
    EXPECT_EQ(hitName(close), "SettingsClose");
    EXPECT_FALSE(controller->handAnchor->ActiveInHierarchy());
    EXPECT_FALSE(controller->bubbleAnchor->ActiveInHierarchy());
    // A hand alone does not point through the window either.
    controller->DisableSpace("SlotMachineSpace");
    Frames();
    EXPECT_FALSE(controller->handAnchor->ActiveInHierarchy());

    // Once the window is gone the overlay returns: the place of its close button is shaded again
    // and the lit space takes taps. The space has to be enabled again because it was disabled just
    // above.
    settings.Hide(true);
    controller->EnableSpace("SlotMachineSpace");
    Frames();
    EXPECT_FALSE(controller->StandsAside());
    EXPECT_THAT(hitName(close), ::testing::StartsWith("Shade"));
    EXPECT_EQ(hitName(space), "SlotMachineSpace");
    EXPECT_TRUE(controller->handAnchor->ActiveInHierarchy());
    EXPECT_TRUE(controller->bubbleAnchor->ActiveInHierarchy());

    // The name window holds the space the player is to use: the rest of the screen stays dark.
    UIElement& personalization = window("Personalization");
    // The field is created and registered by hand, because Target would put it under the root and
    // the window would then not contain it.
    Node& field = personalization.GetNode().AddChild("AskNameSecondStep");
    field.SetSizeDelta({300, 100});
    field.Add<Image>();
    TutorialTargets::Register("AskNameSecondStep", field);
    personalization.Show(true);
    controller->EnableSpace("AskNameSecondStep");
    Frames();
    EXPECT_FALSE(controller->StandsAside());
    // Standing aside here would let the player close the window without using the field.
    EXPECT_THAT(hitName(*root.Find("Personalization/PersonalizationClose")), ::testing::StartsWith("Shade"));
}

}  // namespace
}  // namespace sr::testing
