/*
 * Checks the windows that float over a race: the ship's dial, paging through the places, the timer
 * title, the place change and the league change. Most tests push a whole race with Race, which
 * SailraceManager takes in, and then read the labels, sprites and active nodes of a window wired
 * up by hand. Race uses the same race id each time, so a second call is news about the same race.
 * The window is built and given frames before the push it has to react to.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "../race/race_fixture.h"
#include "config/m_util.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "protocol/message_ids.h"
#include "race/end_sailrace.h"
#include "race/sailrace_manager.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/place_on_race_popup_model.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/sailrace_pop_up.h"
#include "ship/ship_manager.h"

namespace sr::testing {

namespace {

using Messages = Velmora::Protocol::Messages;

class RacePopupsTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        root.Add<SailraceManager>();
        Frames();  // the manager listens from its start on
    }
    void TearDown() override {
        // The end time, the ship and the manager's race are static and would show up in the next
        // test's windows.
        SailraceManager::TimeToEnd.reset();
        ShipManager::Data.reset();
        SailraceManager::Clean();
        RaceTest::TearDown();
    }
    /// Eight ships; the player's holds `ownPlace` and sails with these numbers, the rivals fill the other places.
    void Race(int ownPlace, int fuel = 10, int boost = 0, int crash = 0) {
        Velmora::Protocol::Sailrace race;
        race.SetId(1);
        race.SetLeague(Velmora::Protocol::League::Losers);
        AddShip(race, kOwnId, false, 0, 100, ownPlace);
        // The rivals take the places in order and step over the player's. With ownPlace 3, ids 100
        // and 101 get 1 and 2, id 102 moves on to 4 and id 106 ends at 8. With 8 nothing is
        // stepped over. ownPlace must lie in 1 to 8, or the places have a gap.
        int place = 1;
        for (std::int64_t id = 100; id < 107; ++id, ++place) {
            if (place == ownPlace) ++place;
            AddShip(race, id, true, 0, 50, place);
        }
        // The player's ship was added first, so it is at index 0; its numbers are set before the
        // push, which sends the race as it stands.
        auto* own = race.Ships().Mutable(0);
        own->SetFuel(fuel);
        own->SetBoost(boost);
        own->SetCrash(crash);
        own->SetSpeed(12);
        Push(Messages::Sailrace, race);
        Frames();
    }
    Label& Text(const std::string& name) { return root.AddChild(name).Add<Label>(); }
    Node& Mark(const std::string& name) { return root.AddChild(name); }

    Node& root = LiveRoot();
};

TEST_F(RacePopupsTest, TheSpeedDialTellsWhetherTheShipIsBoostedOrCrashed) {
    auto& info = root.AddChild("Info").Add<PlayerInformation>();
    info._speed = Text("Speed");
    info._speedIcon = root.AddChild("Dial").Add<Image>();
    info._speedArrow = Mark("Needle");
    info._speedBoostIcon = Mark("Boost");
    info._speedCrashIcon = Mark("Crash");
    // Empty sprites are enough, as they are compared by pointer; they must be three separate
    // objects, or the dial's states could not be told apart.
    info._speedNormalSprite = std::make_shared<Sprite>();
    info._speedBoostedSprite = std::make_shared<Sprite>();
    info._speedCrashedSprite = std::make_shared<Sprite>();
    Frames();
    struct Case {
        const char* what;
        int fuel, boost, crash;
        SpritePtr icon;
        float arrow;
        bool boostOn, crashOn;
        int speed;
    };
    // An empty tank stops the ship whatever its boost; a crash outweighs a boost.
    const Case cases[] = {
        {"sailing", 10, 0, 0, info._speedNormalSprite, 0, false, false, 12},
        {"boosted", 10, 2, 0, info._speedBoostedSprite, -94.7143f, true, false, 12},
        {"crashed", 10, 2, 1, info._speedCrashedSprite, 119.9569f, false, true, 12},
        {"no fuel", 0, 2, 0, info._speedNormalSprite, 0, false, false, 0},
    };
    // One window goes through all the rows, so each state also has to undo the one before: after
    // the crash, the row without fuel needs the needle back at 0 and the crash icon off.
    for (const Case& c : cases) {
        Race(3, c.fuel, c.boost, c.crash);
        info.Show(kOwnId);
        EXPECT_EQ(info._speedIcon->sprite, c.icon) << c.what;
        EXPECT_FLOAT_EQ(info._speedArrow->Rotation(), c.arrow) << c.what;
        EXPECT_EQ(info._speedBoostIcon->ActiveSelf(), c.boostOn) << c.what;
        EXPECT_EQ(info._speedCrashIcon->ActiveSelf(), c.crashOn) << c.what;
        EXPECT_EQ(info._speed->Text(), MUtil::Tr("Sailrace.Statistics.Speed.Value", c.speed)) << c.what;
    }
}

TEST_F(RacePopupsTest, PagingThroughThePlacesWrapsAroundTheEnds) {
    auto& info = root.AddChild("Info").Add<PlayerInformation>();
    Frames();
    Race(1);
    info.Show(kOwnId);
    // Next goes to the place ahead, which is the lower number, and Previous to the one behind.
    // From place 1 the steps below give 8, then 1, then 2.
    info.Next();
    ASSERT_TRUE(info.Shown());
    EXPECT_EQ(SailraceManager::Ship(*info.Shown())->Place(), 8) << "ahead of the first is the last";
    info.Previous();
    EXPECT_EQ(*info.Shown(), kOwnId) << "behind the last is the first";
    info.Previous();
    EXPECT_EQ(SailraceManager::Ship(*info.Shown())->Place(), 2);
}

TEST_F(RacePopupsTest, TheRacePopupCallsTheRaceAboutToEndBelowTwoDaysLeft) {
    auto& popup = root.AddChild("Popup").Add<SailracePopUp>();
    popup._title = Text("Title");
    popup._timer = Text("Timer");
    Frames();
    using std::chrono::hours;
    // The limit itself belongs to the longer side: 48 hours still reads as going, 47 as about to
    // end.
    for (const auto& [left, key] :
         {std::pair{hours(47), "Sailrace.aboutend.Title"}, std::pair{hours(48), "Sailrace.Going.Title"}}) {
        // TimeToEnd holds the moment of the end in ticks, not the time left, so the hours are
        // converted and added to the present.
        SailraceManager::TimeToEnd = Clock::UtcNow() + std::chrono::duration_cast<Ticks>(left).count();
        popup.ShowTimer();
        EXPECT_EQ(popup._title->Text(), MUtil::Tr(key)) << left.count() << " h";
    }
}

TEST_F(RacePopupsTest, APlaceChangeTellsTheNewPlaceAndHowFarItMoved) {
    auto ship = std::make_shared<Velmora::Protocol::Ship>();
    // The same id that Race gives its race, so the player's ship counts as sailing in it.
    ship->SetSailrace(1);
    ShipManager::Data = ship;
    Race(5);
    auto& popup = root.AddChild("Popup").Add<PlaceOnRacePopupModel>();
    popup._place = Text("Place");
    popup._placeDiffrence = Text("Difference");
    popup._upArrow = Mark("Up");
    popup._downArrow = Mark("Down");
    Frames();
    Race(5);
    EXPECT_EQ(popup._place->Text(), "") << "the first place seen is only remembered, and the same again is no news";
    struct Case {
        int place;
        const char* shown;
        const char* difference;
        bool up;
    };
    // The difference is the old place minus the new one: 5 to 3 gives +2 and the up arrow, 3 to 5
    // gives -2 and the down arrow. Each row starts from the place the last one left, so their
    // order matters.
    for (const Case& c : {Case{3, "#3", "+2", true}, Case{5, "#5", "-2", false}}) {
        Race(c.place);
        EXPECT_EQ(popup._place->Text(), c.shown);
        EXPECT_EQ(popup._placeDiffrence->Text(), c.difference) << c.shown;
        EXPECT_EQ(popup._upArrow->ActiveSelf(), c.up) << c.shown;
        EXPECT_EQ(popup._downArrow->ActiveSelf(), !c.up) << c.shown;
    }
}

TEST_F(RacePopupsTest, TheLeagueChangePopupDoesNotOutlastTheConnection) {
    auto& element = Mark("ChangeLeague").Add<UIElement>();
    // Name and category are set before the first frames, so the element has them when it starts.
    element.name = "ChangeLeague";
    element.category = "Sailrace";
    auto& change = Mark("Change").Add<LeagueChangeController>();
    change._element = element;
    Frames();
    change.Show(EndSailrace(1, 1, Velmora::Protocol::League::Losers));
    // The popup is given frames to appear, and must be seen to be visible first; otherwise the
    // last check would pass for a popup that never opened.
    Frames(10);
    ASSERT_TRUE(element.Visible());
    // Only the two disconnect signals are sent, in the order the client sends them; the popup
    // itself is not told to close.
    Corvex::Client::OnDisconnect.Raise();
    Corvex::Client::RxOnDisconnect.Execute();
    Frames(10);
    EXPECT_FALSE(element.Visible());
}

}  // namespace
}  // namespace sr::testing
