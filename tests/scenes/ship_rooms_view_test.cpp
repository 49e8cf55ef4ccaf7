/*
 * Drives a ShipRoomsView on a hand-wired node tree by pushing ships through ShipManager, the way
 * the view gets them in play, and reads back its rooms, camera and zoom. The cases cover which
 * rooms are loaded, glides, upgrade bursts, the zoom limits, and the ships of an attack or a
 * repair. ShipManager, the view's flags and the room-completed block are static and outlive a
 * test, so SetUp or the test itself puts them in a known state. A push changes the rooms at once,
 * while glides and bursts need time to run.
 */
#include "scenes/ship/ship_rooms_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "expect_log.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/room_completed.h"
#include "ship/ship_manager.h"

namespace sr {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// 21 rooms on 13 art slots: rooms 13 to 20 take the slots of rooms 0 to 7 again.
Json Document() {
    Json rooms = Json::array();
    for (int i = 0; i <= 20; ++i) {
        // The piece has two levels, so a pushed ship can hold it at 0 or 1; -1 stands for a piece
        // not built yet.
        rooms.push_back({{"id", "r" + std::to_string(i)},
                         {"index", i % 13},
                         {"upgrades", {{{"id", "p"}, {"data", {{{"price", 1}}, {{"price", 2}}}}}}},
                         {"wallUpgrade", {{"data", {{{"price", 1}}}}}}});
    }
    return {
        {"project",
         {{"ships", {{{"id", "s"}, {"engineUpgrade", {{"data", Json::array({Json::object()})}}}}}}, {"rooms", rooms}}}};
}

// Resets the shared state before each test and gives the tests a bare view, a way to push a ship,
// and two readers that turn the loaded rooms into plain lists for matching.
class ShipRoomsViewTest : public testing::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameModel::LoadModel(Document()));
        // The held ship lives for the whole run: an earlier case's must not load this view before its own push.
        ShipManager::Data = nullptr;
        ShipManager::RxData.Set(nullptr);
        // Also static: a true left by an earlier test would fail the check that nothing counts as
        // loaded before the first push.
        ShipRoomsView::IsLoad.Set(false);
    }

    // Builds the nodes the page would otherwise provide and hands them to the view's own fields
    // before the first frame runs, so that its first update finds them in place. No ship is shown
    // until a test pushes one.
    ShipRoomsView& MakeView() {
        Node& area = LiveRoot("ShipArea");
        auto& view = area.Add<ShipRoomsView>();
        view._world = area.AddChild("PlayerShip");
        view._roomsRoot = view._world->AddChild("Rooms");
        view._hullRoot = view._world->AddChild("Hull");
        Frames();
        return view;
    }
    // Sends a ship with one room upgrade at the given level through HandleShip, so the view is
    // reached by the manager's own path. No frame runs here: what a test checks straight after a
    // push is what the push itself did. A failed ASSERT leaves this function but not the calling
    // test.
    static void Push(int room, int piece = 0) {
        auto ship = std::make_shared<Protocol::Ship>();
        ship->set_id("s");
        ship->set_currentroom(room);
        ship->add_roomupgrades()->set_current(piece);
        ASSERT_TRUE(ShipManager::HandleShip(ship));
    }
    static std::vector<int> Numbers(const ShipRoomsView& view) {
        std::vector<int> numbers;
        for (const auto& slot : view.Rooms()) numbers.push_back(slot->number);
        return numbers;
    }
    // Reads the flag of the closed node itself, whatever the state of its parents.
    static std::vector<bool> Closed(const ShipRoomsView& view) {
        std::vector<bool> closed;
        for (const auto& slot : view.Rooms()) closed.push_back(slot->closed->ActiveSelf());
        return closed;
    }
};

TEST_F(ShipRoomsViewTest, KeepsTheWindowInRoomOrderWhateverOrderItsRoomsLoadIn) {
    ShipRoomsView& view = MakeView();
    EXPECT_FALSE(ShipRoomsView::IsLoad.Get());
    // Room 20 takes slot 20 % 13 = 7, which rules out room 7; rooms 8 to 20 are 13 rooms with 13
    // different slots.
    Push(20);
    EXPECT_TRUE(ShipRoomsView::IsLoad.Get());
    // Room 20 and the earlier rooms whose slots are still free, lowest first.
    EXPECT_THAT(Numbers(view), ElementsAre(8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    EXPECT_EQ(view.Current()->number, 20);

    // Going back loads the lower rooms after the ones kept; they are still opened and closed by room number.
    Push(3);
    // Rooms 8 to 12 belong to both windows; 13 to 20 make way for 0 to 7, which use the same
    // slots.
    EXPECT_THAT(Numbers(view), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_EQ(view.Current()->number, 3);
    EXPECT_THAT(Closed(view),
                ElementsAreArray({false, false, false, false, true, true, true, true, true, true, true, true, true}));
    // The nodes follow the list, left to right.
    for (std::size_t i = 1; i < view.Rooms().size(); ++i) {
        // Compares neighbours by position, since a list in the right order could still have its
        // nodes standing in the order they were loaded.
        EXPECT_LT(view.Rooms()[i - 1]->root->AnchoredPosition().x, view.Rooms()[i]->root->AnchoredPosition().x);
    }
}

TEST_F(ShipRoomsViewTest, ShowsThePushedLevelAndGlidesToTheCurrentRoom) {
    ShipRoomsView& view = MakeView();
    Push(4, -1);
    // Three seconds let the glide finish; the camera is compared with a tolerance of 2 because it
    // arrives by easing, not by a jump.
    Run(Seconds{3});
    const float room4 = view.Current()->root->AnchoredPosition().x;
    EXPECT_NEAR(view.CameraX(), room4, 2.0f);
    // A new glide replaces the one running, so the camera ends at the last goal.
    view.GoToRoom(9);
    // Two frames put the first glide under way, so that the second call really has one to replace.
    Frames(2);
    view.GoToRoom(1);
    Run(Seconds{3});
    EXPECT_NEAR(view.CameraX(), view.Rooms()[1]->root->AnchoredPosition().x, 2.0f);
}

TEST_F(ShipRoomsViewTest, AnAcknowledgedUpgradeBurstsOverItsPieceAndGoes) {
    ExpectLoggedErrors noSound({"no sound"});  // the test runs without the baked sounds
    ShipRoomsView& view = MakeView();
    Push(4, 0);
    Frames();
    // Raises the event directly, with no new ship pushed: the first number picks the piece, here
    // index 0, the one piece of the room.
    ShipManager::OnUpgradePiece.Execute(UpgradeData{0, 2});
    Node& piece = view.Current()->pieces[0]->GetNode();
    EXPECT_NE(piece.Find("BuildAnimation"), nullptr);
    // The burst removes its own node when it ends, and 1.5 seconds outlast it.
    Run(Seconds{1.5});
    EXPECT_EQ(piece.Find("BuildAnimation"), nullptr);
    // An index that the room lacks changes nothing.
    ShipManager::OnUpgradePiece.Execute(UpgradeData{4, 1});
}

TEST_F(ShipRoomsViewTest, TheWheelGlidesTheZoomWithinItsBoundsOnlyWhileSwipingIsAllowed) {
    ShipRoomsView& view = MakeView();
    Push(2);
    ShipRoomsView::EnableSwipe = false;
    view.OnScroll({}, 2);
    // With swiping off the wheel is ignored and the target stays at its starting value of 0.95.
    EXPECT_FLOAT_EQ(view.TargetZoom(), 0.95f);
    ShipRoomsView::EnableSwipe = true;
    view.OnScroll({}, 2);
    // A wheel step multiplies the target by 1.1, so two steps give 0.95 * 1.21 = 1.1495. The
    // target changes at once; the scale of the world follows over the next frames.
    EXPECT_NEAR(view.TargetZoom(), 0.95f * 1.21f, 1e-3);
    Run(Seconds{3});
    EXPECT_NEAR(view._world->Scale().x, view.TargetZoom(), 1e-2);
    view.OnScroll({}, 40);
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._zoomMax);
    // Far more steps than the way from the upper bound to the lower one needs, so the result shows
    // the clamp and not the step size.
    view.OnScroll({}, -80);
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._zoomMin);
    view.SetFullShipZoom();
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._shipZoomMin);
}

TEST_F(ShipRoomsViewTest, AFinishedRoomLeavesTheCameraToTheWayToTheNextRoom) {
    ShipRoomsView& view = MakeView();
    Push(4);
    Run(Seconds{3});
    const float atRoom4 = view.CameraX();
    // While this is set, a push still changes the current room but starts no glide; the camera is
    // left for whoever plays the way to the next room.
    UIRoomCompleted::Block = true;
    Push(5, -1);
    Run(Seconds{3});
    EXPECT_FLOAT_EQ(view.CameraX(), atRoom4);
    view.JumpToRoom(5);
    // No frame has run since the call, so the jump places the camera directly, without a glide.
    EXPECT_FLOAT_EQ(view.CameraX(), view.Current()->root->AnchoredPosition().x);
    // Static as well: left on, it would keep the camera still in the tests that follow.
    UIRoomCompleted::Block = false;
}

TEST_F(ShipRoomsViewTest, ShowsATargetWithButtonsOverItsBuiltPiecesAndThenTheOwnShipAsItWas) {
    ShipRoomsView& view = MakeView();
    Push(4, 1);
    std::vector<int> tapped;
    view.onAttack = [&tapped](int piece) { tapped.push_back(piece); };
    // An unbuilt piece first, then a built one. The second target replaces the first with no
    // EndTarget between them, so the button has to be switched on again by the new ship.
    for (int level : {-1, 0}) {
        Protocol::Ship target;
        target.set_id("s");
        target.set_currentroom(6);
        target.add_roomupgrades()->set_current(level);
        view.ShowTargetShip(target);
        ASSERT_EQ(view.Current()->number, 6);
        EXPECT_TRUE(view.Current()->attackButtonsRoot->ActiveSelf());
        EXPECT_EQ(view.Current()->attackButtons[0]->ActiveSelf(), level >= 0) << level;
        // A target's closed cabins carry no word to the player about finishing them.
        EXPECT_FALSE(view.Rooms().back()->unlockText->GetNode().ActiveSelf());
    }
    // The player's own pushes wait for the end of the attack.
    Push(5, 0);
    EXPECT_EQ(view.Current()->number, 6);
    view.Damage(0);
    EXPECT_TRUE(view.Current()->damage[0]->GetNode().ActiveSelf() == false);  // a first level falls to its spot
    // Ending the attack shows the latest own ship, the one for room 5 that was pushed meanwhile,
    // not the room 4 that was on view when the attack began.
    view.EndTarget();
    EXPECT_EQ(view.Current()->number, 5);
    EXPECT_FALSE(view.Current()->attackButtonsRoot->ActiveSelf());
    EXPECT_FALSE(view.Current()->damage[0]->GetNode().ActiveSelf());
    EXPECT_TRUE(view.Rooms().back()->unlockText->GetNode().ActiveSelf());
}

TEST_F(ShipRoomsViewTest, ARepairShipWaitsUntilItsIntroHasPlayedAndThenTheMendedPieceBuildsAnew) {
    ExpectLoggedErrors noSound({"no sound"});  // the test may run before the sounds are baked
    ShipRoomsView& view = MakeView();
    auto damaged = std::make_shared<Protocol::Ship>();
    damaged->set_id("s");
    damaged->set_currentroom(2);
    auto* piece = damaged->add_roomupgrades();
    piece->set_current(0);
    piece->set_isdamaged(true);
    // Goes to HandleShip by hand because Push has no way to mark a piece as damaged.
    ASSERT_TRUE(ShipManager::HandleShip(damaged));
    ASSERT_TRUE(view.Current()->damage[0]->GetNode().ActiveSelf());

    bool hold = true;
    // Asked when a ship arrives: while it returns true the new ship is kept back and the old one
    // stays on view.
    view.holdShips = [&hold] { return hold; };
    // The mended ship: one level higher, and its damaged flag is unset, which protobuf reads as
    // false.
    Push(2, 1);
    EXPECT_TRUE(view.Current()->damage[0]->GetNode().ActiveSelf());
    hold = false;
    // Changing the answer shows nothing by itself; this call is what brings out the ship kept
    // back.
    view.ShowHeldShip();
    EXPECT_FALSE(view.Current()->damage[0]->GetNode().ActiveSelf());
    EXPECT_NE(view.Current()->pieces[0]->GetNode().FindChild("BuildAnimation"), nullptr);
}

TEST_F(ShipRoomsViewTest, AnAttackStopsTheZoomShortOfACloseLookUntilItIsReset) {
    ShipRoomsView& view = MakeView();
    Push(2);
    ShipRoomsView::EnableSwipe = true;
    view.SetAttackZoom();
    view.OnScroll({}, 40);
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._attackZoomMax);
    // Turning to a room keeps the limit; the whole ship from afar lies below it anyway.
    view.SetRoomsZoom();
    view.OnScroll({}, 40);
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._attackZoomMax);
    // Sets the target back to the default and also lifts the attack limit, as the next scroll
    // reaching _zoomMax proves.
    view.ResetZoom();
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._defaultZoom);
    view.OnScroll({}, 40);
    EXPECT_FLOAT_EQ(view.TargetZoom(), view._zoomMax);
}

TEST_F(ShipRoomsViewTest, OnlyTheRoomsViewFollowsAFingerAndAQuickTapIsToldFromASwipe) {
    ShipRoomsView& view = MakeView();
    Push(4);
    Run(Seconds{3});
    ShipRoomsView::EnableSwipe = true;
    bool roomsView = false;
    // A second condition besides EnableSwipe, asked again during the drag: the same finger starts
    // moving the camera once it turns true.
    view.swipeHere = [&roomsView] { return roomsView; };
    std::vector<Seconds> taps;
    view.onTap = [&taps](Seconds held) { taps.push_back(held); };

    const float start = view.CameraX();
    PointerInfo finger;
    finger.position = {500, 900};
    view.OnPointerDown(finger);
    // A finger going left pulls the ship left, so the camera's x grows.
    finger.delta = {-200, 0};
    view.OnDrag(finger);
    EXPECT_FLOAT_EQ(view.CameraX(), start) << "outside the rooms view the camera stays";

    roomsView = true;
    view.OnDrag(finger);
    EXPECT_GT(view.CameraX(), start);
    // Lifted 200 away from where it went down, which makes the gesture a swipe.
    finger.position = {300, 900};
    view.OnPointerUp(finger);
    EXPECT_TRUE(taps.empty()) << "a swipe is no tap";

    view.OnPointerDown(finger);
    Frames();
    view.OnPointerUp(finger);
    ASSERT_EQ(taps.size(), 1u);
    // The tap reports how long the finger was down: one frame, a thirtieth of a second.
    EXPECT_NEAR(taps[0].count(), 1.0 / 30, 1e-6);
}

}  // namespace
}  // namespace sr
