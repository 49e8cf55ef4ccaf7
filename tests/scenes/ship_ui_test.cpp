/*
 * Builds the whole home-ship page, pushes a ship, and checks what ShipUI adds around the rooms
 * view: the music and the analytics event of the engine view, the burst and star of an upgrade,
 * and the tap that recentres the camera. Tests switch views through Enter and read the results
 * from two music controllers and a recording analytics service. The page is reached through
 * ShipUI::Instance, which exists once the page has been built in SetUp.
 */
#include "scenes/ship/ship_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "expect_log.h"
#include "platform/services/product_analytics.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/home_ship_scene.h"
#include "scenes/ship/ship_rooms_view.h"
#include "session/services.h"
#include "ship/ship_manager.h"
#include "ui/hud/control_vfx_position.h"
#include "ui/sound/music_controller.h"
#include "ui/sound/music_manager.h"
#include "ui/ui_navigation.h"

namespace sr {
namespace {

// Four rooms, each with its own art slot, and an engine with three levels, so the fixture's ship
// in room 2 with its engine at level 0 has an upgrade ahead of it.
Json Document() {
    Json rooms = Json::array();
    for (int i = 0; i < 4; ++i) {
        rooms.push_back({{"id", "r" + std::to_string(i)},
                         {"index", i},
                         {"upgrades", {{{"id", "p"}, {"data", {{{"price", 1}}, {{"price", 2}}}}}}},
                         {"wallUpgrade", {{"data", {{{"price", 1}}}}}}});
    }
    Json engine = {{"data", {{{"price", 1}}, {{"price", 2}}, {{"price", 3}}}}};
    return {{"project", {{"ships", {{{"id", "s"}, {"engineUpgrade", engine}}}}, {"rooms", rooms}}}};
}

// An analytics service that keeps the name of each logged event, drops its parameters and ignores
// the other calls. It reports itself as initialised, so callers that ask first still log.
struct Events : ProductAnalytics {
    std::vector<std::string> names;
    void Init(const std::string&) override {}
    [[nodiscard]] bool Initialised() const override { return true; }
    void SetLogging(bool) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string& name, const Json&) override { names.push_back(name); }
    void SetUserProperty(const std::string&, const Json&) override {}
    void UnsetUserProperty(const std::string&) override {}
    void AddUserProperty(const std::string&, std::int64_t) override {}
    void Revenue(const RevenueEvent&) override {}
    [[nodiscard]] long Count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }
};

// The home-ship page as the main screen holds it, on the home-ship page, with the page's two loops of music.
class ShipUITest : public testing::EngineTest {
protected:
    // The model, the analytics service and the current page are set before the page is built, and
    // the ship is pushed after the page has run a frame, so the view is there to receive it. The
    // last second lets the camera settle on room 2.
    void SetUp() override {
        ASSERT_TRUE(GameModel::LoadModel(Document()));
        Services::productAnalytics = &events;
        UINavigation::Current = UINavigation::Page::HomeShip;
        Node& canvas = LiveRoot("Canvas");
        auto& music = canvas.AddChild("Music").Add<MusicManager>();
        auto loop = [&canvas](const char* name) {
            auto* controller = &canvas.AddChild(name).Add<MusicController>();
            // Neither loop starts by itself, so a wanted loop has been asked for by the page.
            controller->_playOnStart = false;
            return controller;
        };
        music._musicHomeShip = homeMusic = loop("HomeShipMusic");
        music._atmoEngine = engineMusic = loop("EngineAtmo");
        BuildHomeShipPage(canvas.AddChild("Ship"));
        Frames();
        auto ship = std::make_shared<Protocol::Ship>();
        ship->set_id("s");
        ship->set_currentroom(2);
        ship->add_roomupgrades()->set_current(0);
        ship->mutable_engineupgrade()->set_current(0);
        ASSERT_TRUE(ShipManager::HandleShip(ship));
        Run(Seconds{1});
    }
    void TearDown() override {
        // The service is a member of the fixture and dies with it; the global pointer must not
        // outlive it.
        Services::productAnalytics = nullptr;
        EngineTest::TearDown();
    }
    // Changes the view and waits a second, so that the checks see the state after the change and
    // not halfway through.
    void Enter(HomeshipState state) {
        ShipUI::Instance->EnterState(state);
        Run(Seconds{1});
    }

    // A member, so it already stands when SetUp builds the page and still holds while the test
    // runs.
    ExpectLoggedErrors _noArt{{"no sprite", "no sound", "no atlas", "missing"}};
    Events events;
    MusicController* homeMusic = nullptr;
    MusicController* engineMusic = nullptr;
};

TEST_F(ShipUITest, TheEngineViewPlaysItsOwnLoopAndIsCountedEachTimeItOpens) {
    ASSERT_NE(ShipUI::Instance, nullptr);
    // Two visits tell an event sent at every opening from one sent just the first time.
    for (int visit = 1; visit <= 2; ++visit) {
        Enter(HomeshipState::Engine);
        EXPECT_TRUE(engineMusic->Wanted()) << visit;
        EXPECT_FALSE(homeMusic->Wanted()) << visit;
        EXPECT_EQ(events.Count("ui_engine_ship"), visit);
        Enter(HomeshipState::Rooms);
        EXPECT_TRUE(homeMusic->Wanted()) << visit;
        EXPECT_FALSE(engineMusic->Wanted()) << visit;
    }
    EXPECT_EQ(events.Count("ui_view_ship"), 0) << "the rooms view is the page itself, no view of its own";
}

TEST_F(ShipUITest, AnEngineUpgradeBurstsOverTheEngineAndSendsNoStar) {
    int stars = 0;
    // Counts from before the engine upgrade on; the final count of 1 therefore shows both that the
    // engine sent none and that the piece sent one.
    ControlVFXPosition::BuildAnimationUnscaled.Subscribe(*ShipUI::Instance, [&stars](const Ref<Node>&) { ++stars; });
    Enter(HomeshipState::Engine);
    Node* engine = ShipUI::Instance->_engineImage->GetNode().FindChild("BuildAnimation");
    EXPECT_EQ(engine, nullptr);
    ShipManager::OnUpgradeEngine.Execute(1);
    EXPECT_NE(ShipUI::Instance->_engineImage->GetNode().FindChild("BuildAnimation"), nullptr);
    Run(Seconds{1.5});
    EXPECT_EQ(ShipUI::Instance->_engineImage->GetNode().FindChild("BuildAnimation"), nullptr);
    // A piece of a room earns its star.
    Enter(HomeshipState::Rooms);
    ShipManager::OnUpgradePiece.Execute(UpgradeData{0, 1});
    EXPECT_EQ(stars, 1);
}

TEST_F(ShipUITest, AQuickTapOnTheShipBringsTheCameraBackOverTheCurrentRoom) {
    ShipRoomsView& view = *ShipUI::Instance->_rooms;
    // The camera's place over room 2, where SetUp left it.
    const float home = view.CameraX();
    PointerInfo finger;
    finger.position = {500, 900};
    view.OnPointerDown(finger);
    finger.delta = {-300, 0};
    view.OnDrag(finger);
    view.OnDragEnd(finger);
    Run(Seconds{2});
    // An ASSERT, because a camera that never left home would make the return at the end prove
    // nothing.
    ASSERT_GT(view.CameraX(), home + 100) << "the rooms view follows the finger";

    // A long press is the start of a look around, not a tap.
    view.OnPointerDown(finger);
    Run(Seconds{0.5});
    view.OnPointerUp(finger);
    Run(Seconds{2});
    EXPECT_GT(view.CameraX(), home + 100);

    // The same finger at the same spot as in the long press: one frame instead of half a second is
    // what makes this a tap.
    view.OnPointerDown(finger);
    Frames();
    view.OnPointerUp(finger);
    Run(Seconds{2});
    EXPECT_NEAR(view.CameraX(), home, 2.0f);
}

}  // namespace
}  // namespace sr
