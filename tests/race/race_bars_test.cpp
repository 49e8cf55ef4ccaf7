/*
 * Runs three pieces of the race screen over simulated time: the distance bar, the chest of a
 * tournament step and the bubble over a locked engine. Each test builds a small node tree by hand,
 * wires the component's fields to it, lets a few frames pass and only then calls the component.
 * Run moves time on, so checks after a short run catch an animation midway and checks after a long
 * one see where it ends. Ship data and the time to the next race are static, so the fixture clears
 * them after each test.
 */
#include <gtest/gtest.h>

#include "config/m_util.h"
#include "config/records/m_project.h"
#include "config/records/m_tournament.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "race/sailrace_manager.h"
#include "race/tournament/tournament_progress_bar_chest.h"
#include "race/ui_sailrace_bar.h"
#include "race/until_start_controller.h"
#include "race_fixture.h"
#include "ship/ship_manager.h"

namespace sr::testing {
namespace {

// The tests assign this element to no field of the component under test; they give it a name and a
// category and then watch whether it becomes visible.
UIElement& Element(Node& node, const char* name, const char* category) {
    auto& element = node.Add<UIElement>();
    element.name = name;
    element.category = category;
    return element;
}

class RaceBarsTest : public RaceTest {
protected:
    void TearDown() override {
        // Static values outlive the test, so a ship or a start time left here would be seen by the
        // next one.
        ShipManager::Data.reset();
        SailraceManager::RxTimeToStart.Set(std::nullopt);
        RaceTest::TearDown();
    }
};

// The gain runs on ahead of the settled fill, lit, and the fill takes it when the run is over; a new value while
// it runs starts again from the settled amount.
TEST_F(RaceBarsTest, TheFillBarRunsAGainOnBeforeTheFillSettlesOnIt) {
    Node& root = LiveRoot();
    Node& track = root.AddChild("Track");
    track.SetSizeDelta({400, 40});
    auto& bar = root.Add<UISailraceBar>();
    Node& fillNode = track.AddChild("Fill");
    fillNode.SetSizeDelta({400, 40});
    auto& fill = fillNode.Add<Image>();
    auto& substrate = track.AddChild("Substrate").Add<Image>();
    Node& glow = track.AddChild("BarDistanceFill");
    auto& element = Element(glow, "BarDistanceFill", "Animation");
    Node& mark = track.AddChild("Mark");
    bar._fill = fill;
    bar._fillSubstrate = substrate;
    bar._markedPoint.emplace_back(&mark);
    // The fields are wired before any frame runs, so the bar never updates with its images
    // missing.
    Frames(2);

    bar.SetField(0.6f);
    Run(Seconds{0.1});
    EXPECT_TRUE(element.Visible());
    EXPECT_EQ(fill.FillAmount(), 0) << "the settled fill waits";
    EXPECT_GT(substrate.FillAmount(), 0);
    EXPECT_LT(substrate.FillAmount(), 0.6f);
    // The track is 400 wide and centred on 0, so the edge lies between -200 and 200. A fill of 0.3
    // would put the mark at -200 + 120 = -80.
    EXPECT_NEAR(mark.AnchoredPosition().x, -200 + 400 * substrate.FillAmount(), 0.01) << "the mark rides the edge";

    bar.SetField(0.8f);
    // The first gain never settled, so the settled amount is still 0 and not 0.6. The restart is
    // immediate: no frame runs between SetField and this check.
    EXPECT_EQ(substrate.FillAmount(), 0) << "a new value starts from the settled amount";
    Run(Seconds{1});
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(bar.Settled(), 0.8f);
    EXPECT_FALSE(bar.Animating());
    EXPECT_FALSE(element.Visible());

    bar.SetField(0.2f);
    // A full second is enough for the run and the settling that follows, so the fill can be
    // compared with its final value.
    Run(Seconds{1});
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.2f) << "a new race runs the bar back";
}

// A reached step's chest opens, waits a moment and flies to the centre; a reset puts it back.
TEST_F(RaceBarsTest, AReachedStepChestFliesToTheOpenChestCentre) {
    Node& root = LiveRoot();
    Node& center = root.AddChild("OpenChestCenter");
    center.SetAnchoredPosition({300, -500});
    Node& chestNode = root.AddChild("Chest");
    chestNode.SetAnchoredPosition({-200, 100});
    auto& chest = chestNode.Add<TournamentProgressBarChest>();
    Node& closed = chestNode.AddChild("Closed");
    chest._closed = closed;
    chest._images.emplace_back(&closed.Add<Image>());
    Frames(2);

    // A step without a prize chest: the test has no pictures to give it.
    const MTournamentStep& step = *GameModel::Project->TournamentSteps[0]->Steps[1];
    chest.Complete(step);
    Run(Seconds{0.3});
    EXPECT_EQ(closed.AnchoredPosition(), Vec2(0, 0)) << "it opens where it stands first";
    EXPECT_TRUE(chest.Flying());
    Run(Seconds{2});
    EXPECT_FALSE(chest.Flying());
    // The two nodes have different parents, so their anchored positions can't be compared; world
    // positions can.
    EXPECT_NEAR(closed.WorldPosition().x, center.WorldPosition().x, 0.1);
    EXPECT_NEAR(closed.WorldPosition().y, center.WorldPosition().y, 0.1);

    chest.Reset();
    // Reset works at once, without a frame in between, and brings the picture back to its place
    // under the chest's own node.
    EXPECT_EQ(closed.AnchoredPosition(), Vec2(0, 0));
}

// The bubble over a locked engine tells the room that opens racing, or the time to the next race; while a race is
// published there is nothing to tell.
TEST_F(RaceBarsTest, TheUntilStartBubbleTellsWhyTheEngineIsLocked) {
    Node& root = LiveRoot();
    Node& bubble = root.AddChild("UntilStart");
    auto& element = Element(bubble, "UntilStart", "Sailrace");
    auto& until = root.Add<UntilStartController>();
    Node& timer = bubble.AddChild("Timer");
    until._timer = timer;
    until._timerText = timer.Add<Label>();
    until._untilText = bubble.AddChild("Until").Add<Label>();
    until._nextSailraceText = bubble.AddChild("Next").Add<Label>();
    Frames(2);
    // Taken from the project's settings, so the test follows when the room that opens racing is
    // changed there.
    const int activation = GameModel::Project->SailraceTutorActivation;
    const auto ship = [](int room) {
        // Each call replaces the whole ship, so nothing set for an earlier step is carried into
        // the next.
        ShipManager::Data = std::make_shared<Velmora::Protocol::Ship>();
        ShipManager::Data->SetCurrentRoom(room);
    };

    // One room below the limit is the last in which racing is locked. The later call with the
    // limit itself checks the other side of the border.
    ship(activation - 1);
    until.UntilStartBubble();
    Run(Seconds{0.2});
    EXPECT_TRUE(element.Visible());
    EXPECT_FALSE(timer.ActiveSelf()) << "below the room there is no time to tell";
    EXPECT_EQ(until._nextSailraceText->Text(), MUtil::Tr("tutorial.engine.condition.text1", activation));

    until.Hide();
    Run(Seconds{0.5});
    EXPECT_FALSE(element.Visible());
    // The timer was switched off for the locked room, and hiding the bubble switches it on again,
    // ready for a showing that does have a time to tell.
    EXPECT_TRUE(timer.ActiveSelf());

    ship(activation);
    SailraceManager::RxTimeToStart.Set(std::chrono::milliseconds(90'000));
    until.UntilStartBubble();
    Run(Seconds{0.2});
    EXPECT_TRUE(element.Visible());
    // Only checks that a time is shown for the 90 seconds; its exact format is left open.
    EXPECT_FALSE(until._timerText->Text().empty());
    EXPECT_EQ(until._nextSailraceText->Text(), MUtil::Tr("Sailrace.NextSailrace"));

    SailraceManager::RxTimeToStart.Set(std::nullopt);
    // Clearing the time is followed by a new call, and with nothing to tell that call hides the
    // bubble that is still open.
    until.UntilStartBubble();
    Run(Seconds{0.5});
    EXPECT_FALSE(element.Visible()) << "no time to start: the bubble goes";
}

}  // namespace
}  // namespace sr::testing
