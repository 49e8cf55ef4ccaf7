/*
 * Drives an EndSailracePart through ship states, push settings and dropped connections, and reads
 * which of its nodes are active. The part takes its input from statics (ShipManager,
 * SailraceManager, PushManager, the client's join flag) as well as from direct calls to Show and
 * WithoutHistory. Two things are checked apart: which pane is switched on inside the part, read
 * with On, and whether the whole element is visible, read with Shown. Visibility is read after ten
 * frames, the panes at once.
 */
#include "scenes/race/windows/end_sailrace_part.h"

#include <memory>

#include <gtest/gtest.h>

#include "../race/race_fixture.h"
#include "config/firebase_config.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/push_manager.h"
#include "ship/ship_manager.h"
#include "ui/ui_navigation.h"

namespace sr::testing {
namespace {

class ResultsPartTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        root.Add<SailraceManager>();
        // The part is already in the scene, made by the member initialiser, so its fields have to
        // be filled before the Frames call below lets it run.
        part._list = Mark("List");
        part._withoutHistory = Mark("WithoutHistory");
        part._fixEngine = Mark("FixEngine");
        part._notify = Mark("Notify");
        auto& element = Mark("Shown").Add<UIElement>();
        element.name = "EndSailracePart";
        element.category = "Sailrace";
        part._element = element;
        Frames();
    }
    void TearDown() override {
        // These are statics that outlive the fixture. A ship, a race or a finished join left here
        // would decide what the next test's part shows.
        ShipManager::Data.reset();
        ShipManager::RxData.Set(nullptr);
        SailraceManager::Data.reset();
        PushManager::RxIsEnable.Set(false);
        SailraceManager::Clean();
        Corvex::Client::IsCompleteJoin.Set(false);
        UINavigation::Current = UINavigation::Page::SlotMachine;
        RaceTest::TearDown();
    }
    Node& Mark(const std::string& name) { return root.AddChild(name); }
    static void Ship(bool engineDamaged) {
        auto ship = std::make_shared<Velmora::Protocol::Ship>();
        ship->MutableEngineUpgrade()->SetIsDamaged(engineDamaged);
        // Data goes first, so whatever reacts to RxData already finds the new ship there.
        ShipManager::Data = ship;
        ShipManager::RxData.Set(ship);
    }
    // Find is dereferenced unchecked: the name must be one that SetUp has marked.
    bool On(const char* name) { return root.Find(name)->ActiveSelf(); }
    bool Shown() { return part._element->Visible(); }
    /// The connection goes as the client lets it go: the session ends, then both disconnect signals.
    void Drop() {
        Corvex::Client::IsCompleteJoin.Set(false);
        Corvex::Client::OnDisconnect.Raise();
        Corvex::Client::RxOnDisconnect.Execute();
        Frames(10);
    }

    // The order of these two matters: part is built as a child of root, and members are
    // initialised as declared.
    Node& root = LiveRoot();
    EndSailracePart& part = root.AddChild("Part").Add<EndSailracePart>();
};

TEST_F(ResultsPartTest, ADamagedEngineStandsInForTheResultsOnlyWhileNoRaceIsHeld) {
    struct Case {
        bool damaged, raceHeld, history;
        bool fix, list, without;
    };
    // The repair pane wins when the engine is damaged and no race is held, with or without a
    // history. Otherwise the history alone chooses between List and WithoutHistory, so exactly one
    // of the three is on in each row.
    const Case cases[] = {
        {true, false, true, true, false, false},   {true, false, false, true, false, false},
        {true, true, true, false, true, false},    {false, false, true, false, true, false},
        {false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Set directly, with no push to announce it; the Ship call further down is what makes the
        // part look at it.
        SailraceManager::Data = c.raceHeld ? std::make_shared<Velmora::Protocol::Sailrace>() : nullptr;
        if (c.history) {
            part.Show(Velmora::Protocol::SailraceHistory());
        } else {
            part.WithoutHistory();
        }
        Ship(c.damaged);  // a new ship state decides again
        const std::string what = std::string(c.damaged ? "damaged" : "sound") + (c.raceHeld ? ", race held" : "") +
                                 (c.history ? ", history" : "");
        EXPECT_EQ(On("FixEngine"), c.fix) << what;
        EXPECT_EQ(On("List"), c.list) << what;
        EXPECT_EQ(On("WithoutHistory"), c.without) << what;
    }
    // The ship repaired on the engine page: the results come back at once.
    SailraceManager::Data = nullptr;
    part.Show(Velmora::Protocol::SailraceHistory());
    Ship(true);
    ASSERT_TRUE(On("FixEngine"));
    // Show is not called again, so the part must still know that it had a history to go back to.
    Ship(false);
    EXPECT_FALSE(On("FixEngine"));
    EXPECT_TRUE(On("List"));
}

TEST_F(ResultsPartTest, TheNotifyButtonAsksForPushAndIsOfferedExactlyWhilePushIsOff) {
    EXPECT_TRUE(On("Notify"));
    // No frame runs between a change and its check: the button has to follow RxIsEnable at once.
    PushManager::RxIsEnable.Set(true);
    EXPECT_FALSE(On("Notify"));
    PushManager::RxIsEnable.Set(false);
    ASSERT_TRUE(On("Notify"));

    FirebaseConfig::IsInit.Set(true);
    part.EnableNotify();
    EXPECT_TRUE(PushManager::IsEnable());
    EXPECT_FALSE(On("Notify")) << "push is on";
    EXPECT_TRUE(Preferences::Device().Has(PushManager::EnableKey)) << "and stays on for the next run";
}

TEST_F(ResultsPartTest, ADropOfTheConnectionHidesThePartAndTheNextJoinBringsItBackUnlessARaceIsOn) {
    // The page and the finished join come before Show, which would otherwise leave the part
    // hidden, as the offline steps below confirm.
    UINavigation::Current = UINavigation::Page::Sailrace;
    Corvex::Client::IsCompleteJoin.Set(true);
    part.Show(Velmora::Protocol::SailraceHistory());
    Frames(10);
    ASSERT_TRUE(Shown());

    Drop();
    EXPECT_FALSE(Shown());
    // Offline nothing shows it again: neither the race view's ask nor a history pushed before the join ends.
    UIElements::Current().gameEvent.Raise("ShowRaceResults");
    part.Show(Velmora::Protocol::SailraceHistory());
    Frames(10);
    EXPECT_FALSE(Shown());
    // Nothing asks for the part here; the finished join alone has to bring it back.
    Corvex::Client::IsCompleteJoin.Set(true);
    Frames(10);
    EXPECT_TRUE(Shown()) << "back with the session, no race held";

    // A session that comes back with a race to sail keeps the part away.
    Drop();
    auto race = std::make_shared<Velmora::Protocol::Sailrace>();
    race->SetId(2);
    race->SetLeague(Velmora::Protocol::League::Losers);
    AddShip(*race, kOwnId, false, 10, 5);
    // The race arrives before the join is marked complete, so it is already known when the part
    // decides whether to return.
    Push(Velmora::Protocol::Messages::Sailrace, *race);
    ASSERT_TRUE(SailraceManager::CanPlay());
    Corvex::Client::IsCompleteJoin.Set(true);
    Frames(10);
    EXPECT_FALSE(Shown());
}

TEST_F(ResultsPartTest, AskedWithoutAHistoryThePartDropsTheRowsOfAnEarlierRace) {
    part.Show(Velmora::Protocol::SailraceHistory());
    ASSERT_TRUE(On("List"));
    // The event carries no history, so the rows from the Show above must not be reused.
    UIElements::Current().gameEvent.Raise("ShowRaceResults");
    EXPECT_FALSE(On("List"));
    EXPECT_TRUE(On("WithoutHistory"));
}

}  // namespace
}  // namespace sr::testing
