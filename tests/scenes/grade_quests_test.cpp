/*
 * Runs the GradeQuests widget against a small room configuration and ship states pushed through
 * ShipManager::HandleShip. A push chooses the piece to show; Next leaves the greeting, Claim asks
 * for the finished piece's prize, and closing the chest then starts the cut-scene. The tests
 * follow the order of a real claim, in which the server's answer comes before the chest closes.
 * Preferences, the game model, the profile and the chest's Blocked flag are shared state that
 * SetUp prepares.
 */
#include "scenes/meta/grade_quests.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "ui/ui_navigation.h"

namespace sr {
namespace {

// One room of two pieces of two levels, each piece paying its own chest.
Json Document() {
    // Both pieces use this list, so a level in Push is an index into it: -1 is not bought yet, 0
    // the first level and 1 the last. A piece's prize is matched to a chest by model: 5 for the
    // bed is Chest.grade.a.
    const Json levels = {{{"price", 1}}, {{"price", 2}}};
    return {{"project",
             {{"chests", {{{"id", "Chest.grade.a"}, {"model", 5}}, {{"id", "Chest.grade.b"}, {"model", 6}}}},
              {"ships", {{{"id", "s"}, {"engineUpgrade", {{"data", Json::array({Json::object()})}}}}}},
              {"rooms",
               {{{"id", "cabin"},
                 {"upgrades",
                  {{{"id", "bed"}, {"prize", 5}, {"data", levels}}, {{"id", "lamp"}, {"prize", 6}, {"data", levels}}}},
                 {"wallUpgrade", {{"data", levels}}}}}}}}};
}

class GradeQuestsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The process id keeps runs side by side out of each other's folder, and clearing it first
        // drops a greeting key left by an earlier process with the same id.
        _folder = std::filesystem::temp_directory_path() / ("grade-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Preferences::UseFolder(_folder);
        ASSERT_TRUE(GameModel::LoadModel(Document()));
        GameManager::Data = std::make_shared<Velmora::Protocol::GameProfile>();
        UINavigation::Current = UINavigation::Page::HomeShip;
        ChestController::Blocked.Set(false);
    }
    void TearDown() override {
        // The base goes first, while the profile and the preferences folder still exist.
        EngineTest::TearDown();
        GameManager::Data = nullptr;
        UINavigation::Current = UINavigation::Page::SlotMachine;
        std::filesystem::remove_all(_folder);
    }

    GradeQuests& Make() {
        Node& root = LiveRoot("Grade");
        auto& quests = root.Add<GradeQuests>();
        // The fields are filled before Frames lets the widget run. The cut-scene callback only
        // records the piece's number and holds this fixture, so the widget must not call it after
        // the fixture has gone.
        quests._questText = root.AddChild("Text").Add<Label>();
        quests._counter = root.AddChild("Counter").Add<Label>();
        quests._info = root.AddChild("Info");
        quests._questPopup = root.AddChild("Task");
        quests._completePopup = root.AddChild("Claim");
        quests._playCutScene = [this](int piece) { cutScenes.push_back(piece); };
        Frames();
        return quests;
    }
    static void Push(int bed, bool bedDone, int lamp) {
        auto ship = std::make_shared<Protocol::Ship>();
        ship->set_id("s");
        ship->set_currentroom(0);
        // The upgrades go in the order of the configuration, bed then lamp; the lamp is left not
        // complete.
        auto* first = ship->add_roomupgrades();
        first->set_current(bed);
        first->set_iscomplete(bedDone);
        ship->add_roomupgrades()->set_current(lamp);
        // A failed assertion here leaves only Push, and the test that called it goes on.
        ASSERT_TRUE(ShipManager::HandleShip(ship));
    }

    std::vector<int> cutScenes;
    std::filesystem::path _folder;
};

TEST_F(GradeQuestsTest, GreetsANewRoomOnceThenNamesItsFirstUnclaimedPiece) {
    GradeQuests& quests = Make();
    // No texts are loaded here: a text shows its key, marked as missing.
    Push(-1, false, -1);
    EXPECT_EQ(quests._questText->Text(), "GradeQuest.cabin.Greetings_key_not_found");
    EXPECT_TRUE(quests._questPopup->ActiveSelf());
    quests.Next();
    Run(Seconds{0.5});
    EXPECT_TRUE(Preferences::Device().Has(GradeQuests::GreetingKey(0)));
    EXPECT_EQ(quests._questText->Text(), "GradeQuest.cabin.bed_key_not_found");
    EXPECT_EQ(quests._counter->Text(), "0/2");
    EXPECT_EQ(quests.Prize(), GameModel::Project->Chest("Chest.grade.a"));

    // A claimed piece is passed over; a room with a piece done needs no greeting.
    Preferences::Device().Delete(GradeQuests::GreetingKey(0));
    Push(1, true, 0);
    EXPECT_EQ(quests.CurrentPiece(), 1);
    EXPECT_EQ(quests._questText->Text(), "GradeQuest.cabin.lamp_key_not_found");
    EXPECT_EQ(quests._counter->Text(), "1/2");
}

TEST_F(GradeQuestsTest, ClaimsThePieceAtItsLastLevelAndPlaysItsCutSceneWhenTheChestCloses) {
    Preferences::Device().SetInt(GradeQuests::GreetingKey(0), 1);
    GradeQuests& quests = Make();
    // The claim waits for the chest screen to be free.
    ChestController::Blocked.Set(true);
    // The lamp is already at its last level, yet the bed comes first: the order of the pieces
    // decides, not which one is ready.
    Push(-1, false, 1);
    EXPECT_EQ(quests.CurrentPiece(), 0);
    Push(1, false, 1);
    EXPECT_FALSE(quests._completePopup->ActiveSelf());
    // Freeing the chest screen is enough to offer the claim; no new push is needed.
    ChestController::Blocked.Set(false);
    EXPECT_TRUE(quests._completePopup->ActiveSelf());

    quests.Claim();
    // Between the claim and the answer no piece is current.
    EXPECT_EQ(quests.CurrentPiece(), -1);
    // The server's answer moves the widget on before the chest has closed.
    Push(1, true, 0);
    EXPECT_EQ(quests.CurrentPiece(), 1);
    EXPECT_TRUE(cutScenes.empty());
    // The widget now shows piece 1, so the cut-scene must come from the piece remembered at the
    // claim: index 0, played as 1.
    ChestController::OnClose.Execute(nullptr);
    EXPECT_EQ(cutScenes, std::vector<int>{1}) << "the claimed piece, numbered from 1";
    ChestController::OnClose.Execute(nullptr);
    EXPECT_EQ(cutScenes.size(), 1u) << "one cut-scene a claim";

    // The lamp is at level 0, short of its last. A claim that went through would have set the
    // current piece to -1, as above.
    quests.Claim();
    EXPECT_EQ(quests.CurrentPiece(), 1) << "a claim of a piece that cannot be claimed sends nothing";
}

}  // namespace
}  // namespace sr
