/*
 * Checks the state machine of the quest panel on the slot machine page: waiting for points,
 * presenting a finished quest, claiming it and letting go of the screen afterwards. The tests push
 * quest lists, raise the claim's result by hand and then read the current state along with a set
 * of static flags. Those flags tie the panel to the chest screen and the progress bars, so a state
 * that ends without releasing them would keep the slot machine blocked. What the panel wants shown
 * is read from the slot machine queue.
 */
#include "meta/quests/quest_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_element.h"
#include "meta/chests/chest_controller.h"
#include "meta/quests/quest_bar_controller.h"
#include "meta/quests/quest_manager.h"
#include "meta_fixture.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ui/ui_navigation.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using State = QuestController::State;

/// The slot page's quest panel with its gain marker and prize popup, after its start.
class QuestPanelTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        GameManager::Data = nullptr;
        UINavigation::SlotMachineQueue().Clear();
        UINavigation::Current = UINavigation::Page::SlotMachine;
        Node& root = LiveRoot("Canvas");
        root.Add<QuestManager>();
        // The panel's gain marker, the panel itself and the prize popup are found by name and
        // category, so they are created before the controller starts.
        for (const auto& [name, category] :
             {std::pair{"ResultQuestItem", "SlotMachine"}, std::pair{"QuestPanel", "SlotMachine"},
              std::pair{"SailraceQuestPrize", "Main"}}) {
            auto& element = root.AddChild(name).Add<UIElement>();
            element.name = name;
            element.category = category;
        }
        controller = &root.AddChild("Panel").Add<QuestController>();
        prize = &root.AddChild("Prize").Add<QuestPrize>();
        // Gives the controller and the popup time to start before a test sends quests.
        Run(Seconds{0.2});
    }
    void TearDown() override {
        EngineTest::TearDown();
        UINavigation::SlotMachineQueue().Clear();
        GameManager::Data = nullptr;
        // The flags are static and a test may end with some of them raised, so they go back to
        // their resting values: nothing blocked, no ending under way, bars free to update.
        QuestController::Blocked.Set(false);
        ChestController::Blocked.Set(false);
        QuestBarController::IsQuestEndSequence.Set(false);
        QuestBarController::CanUpdateBars.Set(true);
    }
    // Each tuple holds the quest's id, its progress and whether it has been claimed. A call sends
    // a whole new list, so a quest left out is no longer there.
    static void Quests(const std::vector<std::tuple<const char*, std::int64_t, bool>>& items) {
        Velmora::Protocol::Quests quests;
        for (const auto& [id, value, complete] : items) {
            auto* quest = quests.Items().Add();
            quest->SetId(id);
            quest->SetValue(value);
            quest->SetComplete(complete);
        }
        Push(Messages::Quests, quests);
    }
    // Only Data is set and no change is announced, so this has to come before the quests whose
    // handling should see the tutorial.
    static void InTutorial() {
        sailrace::GameProfile proto;
        proto.set_tutorial("first");
        GameManager::Data = std::make_shared<Velmora::Protocol::GameProfile>(
            Velmora::Protocol::GameProfile::Parse(proto.SerializeAsString()));
    }
    // An element that does not exist also gives false, just as one that is not queued.
    static bool Queued(const char* name, const char* category) {
        UIElement* element = UIElements::Current().First(name, category);
        return element && UINavigation::SlotMachineQueue().Contains(*element);
    }

    QuestController* controller = nullptr;
    QuestPrize* prize = nullptr;
};

TEST_F(QuestPanelTest, ARefusedClaimLetsTheSlotMachineAndTheChestScreenGo) {
    // The target of m1 is 10, so progress of 10 without the complete flag means reached but not
    // claimed. That starts the prize sequence and blocks the slot machine.
    Quests({{"m1", 10, false}});
    EXPECT_EQ(controller->Current(), State::SetNewQuest);
    EXPECT_TRUE(QuestController::Blocked.Get());
    EXPECT_TRUE(Queued("SailraceQuestPrize", "Main"));

    prize->Complete();  // the prize popup has gone: the claim is sent
    // While the claim is under way, the chest screen is held back and the bars stand still.
    EXPECT_TRUE(ChestController::Blocked.Get());
    EXPECT_FALSE(QuestBarController::CanUpdateBars.Get());
    // The reply is tied to the claim by the message id and the quest id. A refusal must undo all
    // three holds, since no new quest list follows to do it.
    Corvex::Client::OnResult.Raise(Messages::QuestComplete, 3, {{"id", "m1"}});
    EXPECT_FALSE(QuestController::Blocked.Get());
    EXPECT_FALSE(ChestController::Blocked.Get());
    EXPECT_TRUE(QuestBarController::CanUpdateBars.Get());
    // The panel waits for points again, although m1 still stands at 10, and does not go straight
    // back into the prize sequence.
    EXPECT_EQ(controller->Current(), State::WaitForPoints);
}

TEST_F(QuestPanelTest, WithNoMainQuestLeftThePanelLetsGoAndTakesTheNextOne) {
    Quests({{"m1", 4, false}});
    ASSERT_EQ(controller->Current(), State::WaitForPoints);
    // The last quest was claimed and the group is over while its ending ran.
    QuestController::Blocked.Set(true);
    QuestBarController::IsQuestEndSequence.Set(true);
    // m1 is now claimed and m2 is not in the list, so no open main quest remains when the state is
    // entered below.
    Quests({{"m1", 10, true}});
    controller->Enter(State::SetNewQuest);
    EXPECT_FALSE(QuestController::Blocked.Get());
    EXPECT_FALSE(QuestBarController::IsQuestEndSequence.Get());
    // With nothing to present, the panel falls back to its starting state, from which a later list
    // can still bring it on.
    EXPECT_EQ(controller->Current(), State::GameStart);

    // m2 stands at 3 of 20, so it is taken up as a running quest and nothing is blocked.
    Quests({{"m1", 10, true}, {"m2", 3, false}});
    EXPECT_EQ(controller->Current(), State::WaitForPoints) << "a later quest is taken up";
    EXPECT_FALSE(QuestController::Blocked.Get());
}

TEST_F(QuestPanelTest, InATutorialTheGainsAreRememberedWithoutAMarker) {
    InTutorial();
    Quests({{"m1", 3, false}});
    // Outside a tutorial a gain from 3 to 6 would call for the marker. Here the new progress is
    // only stored, so the same gain is not shown later.
    Quests({{"m1", 6, false}});
    EXPECT_EQ(controller->OldProgress(), 6);
    EXPECT_FALSE(QuestController::Blocked.Get()) << "the spin button stays free";
    EXPECT_FALSE(Queued("ResultQuestItem", "SlotMachine"));
    EXPECT_FALSE(UIElements::Current().IsVisible("QuestPanel", "SlotMachine"));
}

}  // namespace
}  // namespace sr::testing
