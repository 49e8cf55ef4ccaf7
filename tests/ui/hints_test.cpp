/*
 * Checks the hints and badges that draw the player's attention. Hints queue in a layer that shows
 * one at a time and switches itself off after the last. The badge counts are worked out from
 * shared state, namely the ship, the money and the race flag, so the tests fill these globals
 * first, ask HintNotifications for the result, and put them back at the end.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "ui/hint_notifications.h"
#include "ui/hints_layer.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

class HintsTest : public UITest {
protected:
    // Builds a hint whose fades take 0.1 seconds each way, so the 0.2 second runs in the test
    // outlast a fade.
    Hint& MakeHint(Node& layer, const std::string& name) {
        Node& node = layer.AddChild(name);
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = "Hints";
        element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        return node.Add<Hint>();
    }
    bool Shown(Hint& hint) { return hint.GetNode().Get<UIElement>()->Visible(); }
};

TEST_F(HintsTest, HintsShowOneAtATimeAndTheLayerClearsWhenTheLastEnds) {
    Node& layerNode = root.AddChild("HintsLayer");
    Hint& first = MakeHint(layerNode, "Daily");
    Hint& second = MakeHint(layerNode, "Offer");
    auto& layer = layerNode.Add<HintsLayer>();
    // The hints are already children when the layer is added; these frames let it start before the
    // first one is activated.
    Frames(2);
    first.Activate();
    second.Activate();
    first.Activate();
    // The hint on screen counts as queued, and activating it a second time adds no entry: two
    // hints, two places.
    EXPECT_EQ(layer.Queued(), 2u);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    first.Deactivate();
    Run(Seconds{0.2});
    EXPECT_TRUE(Shown(second));
    // The layer stays enabled while one hint hands over to the next and goes off only when the
    // queue is empty.
    EXPECT_TRUE(HintsLayer::IsEnable.Get());
    second.Deactivate();
    Run(Seconds{0.2});
    EXPECT_FALSE(HintsLayer::IsEnable.Get());
}

// One room of three pieces and a wall; the engine's second level opens from room 1.
constexpr const char* kShipDocument = R"({
  "project": {
    "ships": [{"id": "sloop", "engineUpgrade": {"data": [{"price": 40}, {"price": 90, "unblock": 1}]}}],
    "rooms": [
      {"id": "galley",
       "upgrades": [{"id": "stove", "data": [{"price": 100}, {"price": 7}]},
                    {"id": "shelf", "data": [{"price": 500}, {"price": 600}]},
                    {"id": "table", "data": [{"price": 300}]}],
       "wallUpgrade": {"data": [{"price": 50}, {"price": 900}]}}
    ]
  }
})";

// Level -1 means that nothing is bought yet. Each price is held against the whole purse and not
// against what is left after the others: with 100 coins the stove at 100 and the wall at 50 both
// count, which makes 2, and the engine at 40 joins the total only when the race is open.
TEST_F(HintsTest, TheHomeShipBadgesCountWhatCanBeBuiltRepairedAndClaimed) {
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(kShipDocument)));
    struct Case {
        const char* what;
        std::vector<int> pieces;
        int wall, engine;
        bool engineDamaged;
        int free;
        std::int64_t money;
        bool raceOpen;
        int rooms, engineCount, total;
        bool shown;
    };
    const Case cases[] = {
        {"coins buy the stove, the wall and the engine", {-1, -1, -1}, -1, -1, false, 0, 100, false, 2, 1, 2, true},
        {"the engine adds once the race is open", {-1, -1, -1}, -1, -1, false, 0, 100, true, 2, 1, 3, true},
        {"free upgrades ignore coins; a finished first piece is claimable",
         {1, 0, 0},
         1,
         -1,
         false,
         1,
         0,
         false,
         3,
         1,
         4,
         true},
        {"a damaged engine needs half its price", {-1, -1, -1}, -1, -1, true, 0, 20, true, 0, 1, 1, true},
        {"without half the price only the damage shows", {-1, -1, -1}, -1, -1, true, 0, 19, true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto ship = std::make_shared<Protocol::Ship>();
        ship->set_id("sloop");
        ship->set_freeupgrades(c.free);
        // Levels are matched to the room's pieces by position, so they are added in the order
        // stove, shelf, table.
        for (int level : c.pieces) ship->add_roomupgrades()->set_current(level);
        ship->mutable_wallupgrade()->set_current(c.wall);
        ship->mutable_engineupgrade()->set_current(c.engine);
        ship->mutable_engineupgrade()->set_isdamaged(c.engineDamaged);
        ASSERT_TRUE(ShipManager::HandleShip(ship)) << c.what;
        GameManager::Money.Set(c.money);
        SailraceManager::TutorialIsActive.Set(c.raceOpen);
        // The count takes no arguments; it reads the ship, money and race flag set just above, so
        // all three must be in place first.
        const auto counts = HintNotifications::CountHomeShip();
        ASSERT_TRUE(counts) << c.what;
        EXPECT_EQ(counts->rooms, c.rooms) << c.what;
        EXPECT_EQ(counts->engine, c.engineCount) << c.what;
        EXPECT_EQ(counts->total, c.total) << c.what;
        EXPECT_EQ(counts->showHomeShip, c.shown) << c.what;
    }

    Node& badge = root.AddChild("ShipBadge");
    Label& count = badge.AddChild("Count").Add<Label>();
    Node& engineBadge = root.AddChild("EngineBadge");
    auto& badges = root.AddChild("Badges").Add<HintNotifications>();
    badges.HomeShipNotification = &badge;
    badges.HomeShipNotificationText = &count;
    badges.EngineNotification = {&engineBadge};
    Frames();
    // This still works on the last case of the table: a damaged engine, an open race and 19 coins,
    // one short of half of 40.
    badges.ShowHomeShipUpgrades();
    EXPECT_FALSE(badge.ActiveSelf()) << "nothing to do, no badge";
    EXPECT_TRUE(engineBadge.ActiveSelf()) << "a damaged engine always shows";
    EXPECT_FLOAT_EQ(engineBadge.Scale().x, 0.66f) << "but small without a number";
    // With 100 coins the stove, the wall and the engine's repair at 20 are each affordable, which
    // gives the 3 expected below.
    GameManager::Money.Set(100);
    badges.ShowHomeShipUpgrades();
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(count.Text(), "3") << "stove, wall and engine";
    // These values are global and would otherwise reach the tests that follow.
    SailraceManager::TutorialIsActive.Set(false);
    GameManager::Money.Set(0);
    ShipManager::Data = nullptr;
}

TEST_F(HintsTest, TheRaceBadgeLightsTwoMinutesAfterLeavingTheRacePageOnlyWithAShipToAttack) {
    Node& badge = root.AddChild("RaceBadge");
    badge.SetActive(false);
    auto& badges = root.AddChild("Badges").Add<HintNotifications>();
    badges.SailraceNotification = &badge;
    bool attackable = true;
    // The hook holds attackable by reference, so the test can change the answer later on, and it
    // must be cleared before the variable goes out of scope.
    HintNotifications::TryEnableRaceNotify = [&attackable] { return attackable; };
    Frames();
    badges.CheckSailraceNotification(UINavigation::Page::SlotMachine);
    Run(Seconds{119});
    EXPECT_FALSE(badge.ActiveSelf());
    // 119 and 2 seconds make 121, so the two checks lie on either side of the 120 second mark.
    Run(Seconds{2});
    EXPECT_TRUE(badge.ActiveSelf());
    // Opening the race page puts the badge out at once, without waiting for a timer.
    badges.CheckSailraceNotification(UINavigation::Page::Sailrace);
    EXPECT_FALSE(badge.ActiveSelf());
    attackable = false;
    badges.CheckSailraceNotification(UINavigation::Page::Collections);
    // The full delay passes again, so only the missing target can be what keeps the badge dark.
    Run(Seconds{121});
    EXPECT_FALSE(badge.ActiveSelf());
    HintNotifications::TryEnableRaceNotify = nullptr;
}

TEST(HintNotificationsCount, AddsOneForACouponAPetToActivateAndAPetToUpgrade) {
    EXPECT_EQ(HintNotifications::SlotMachineCount(false, false, false), 0);
    EXPECT_EQ(HintNotifications::SlotMachineCount(true, true, true), 3);
    EXPECT_EQ(HintNotifications::SlotMachineCount(false, true, false), 1);
}

}  // namespace

}  // namespace sr::testing
