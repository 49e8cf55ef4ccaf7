/*
 * Feeds quest snapshots and raised client results into the quest manager and checks what its
 * static members answer. The fixture adds the manager to a live root and runs a frame before a
 * test body starts. State goes in through Push, after which the tests read the main and distance
 * quests, the claimable count and the reward mania. Claims go in through Corvex::Client::OnResult
 * and come back out as the manager's own events.
 */
#include "meta/quests/quest_manager.h"

#include <gmock/gmock.h>

#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "meta_fixture.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;

class QuestStateTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LiveRoot("Managers").Add<QuestManager>();
        Frames(1);
    }
    static void Add(Velmora::Protocol::Quests& quests, const std::string& id, std::int64_t value,
                    bool complete = false) {
        auto* quest = quests.Items().Add();
        quest->SetId(id);
        quest->SetValue(value);
        quest->SetComplete(complete);
    }
    static void AddGroup(Velmora::Protocol::Quests& quests, const std::string& id, std::int64_t ended) {
        auto* group = quests.Groups().Add();
        group->SetId(id);
        group->SetEnded(ended);
    }
};

TEST_F(QuestStateTest, QuestsWithoutRecordOrGroupAreLeftOutOfEveryQuestion) {
    Velmora::Protocol::Quests quests;
    Add(quests, "unknown", 50);
    Add(quests, "lost", 50);  // its group is not configured
    // m1 is already complete, so the main quest must move on to m2.
    Add(quests, "m1", 12, true);
    Add(quests, "m2", 25);
    Add(quests, "r1", 5);
    Add(quests, "r2", 9, true);
    Add(quests, "d1", 3);
    Push(Messages::Quests, quests);

    ASSERT_NE(QuestManager::MainQuest(), nullptr);
    EXPECT_EQ(QuestManager::MainQuest()->Id(), "m2");
    EXPECT_EQ(GameManager::MainQuestId(), "m2");
    ASSERT_NE(QuestManager::DistanceQuest(), nullptr);
    EXPECT_EQ(QuestManager::DistanceQuest()->Id(), "d1");
    EXPECT_FALSE(QuestManager::Check("unknown"));
    EXPECT_FALSE(QuestManager::Check("m1")) << "a claimed quest is not claimable again";
    EXPECT_TRUE(QuestManager::Check("m2"));
    // m2 alone is counted: unknown and lost stand at 50 but are left out, m1 and r2 are complete,
    // and r1 at 5 and d1 at 3 add nothing.
    EXPECT_EQ(QuestManager::MayBeComplete(), 1);
    ASSERT_NE(QuestManager::RxData.Get(), nullptr);

    Velmora::Protocol::Quests strangers;
    Add(strangers, "unknown", 1);
    Add(strangers, "lost", 1);
    // A new push replaces the earlier quests, so m2 and d1 must not linger as answers.
    Push(Messages::Quests, strangers);
    EXPECT_EQ(QuestManager::MainQuest(), nullptr);
    EXPECT_EQ(QuestManager::DistanceQuest(), nullptr);
    EXPECT_EQ(QuestManager::MayBeComplete(), 0);
}

TEST_F(QuestStateTest, TheRewardManiaCountsOnlyWithAnOpenMainQuestAndEndsWithItsTime) {
    Velmora::Protocol::Quests quests;
    Add(quests, "m1", 0);
    AddGroup(quests, "MainQuests", 120'000);
    quests.SetRewardMania("mania");
    quests.SetRewardManiaTime(10'000);
    Push(Messages::Quests, quests);
    ASSERT_NE(QuestManager::RewardMania.Get(), nullptr);
    EXPECT_EQ(QuestManager::RewardMania.Get()->Id, "mania");
    Frames(10);
    EXPECT_EQ(QuestManager::RxMainTimeToEnd.Get(), std::chrono::minutes(3));

    // Twelve seconds go past the mania's 10'000 ms but not the group's 120'000, so the mania ends
    // by its own time while m1 is still open.
    clock->Advance(std::chrono::seconds(12));
    Frames(10);
    EXPECT_EQ(QuestManager::RewardMania.Get(), nullptr);

    // Item 0 is m1. The message still names the mania, but completing m1 leaves no open main quest
    // to carry it.
    quests.Items().Mutable(0)->SetComplete(true);
    Push(Messages::Quests, quests);
    EXPECT_EQ(QuestManager::RewardMania.Get(), nullptr) << "no main quest, no mania";
    EXPECT_FALSE(QuestManager::MainTimeToEnd);
}

TEST_F(QuestStateTest, AClaimReportsItsChestAndARefusalIsHeardToo) {
    std::vector<std::string> heard;
    QuestManager::OnComplete.Subscribe(_scope, [&](const QuestCompleteCommand& done) {
        heard.push_back((done.Model ? done.Model->Id : "none") + (done.DropChest ? "+chest" : ""));
    });
    // Both events write to one list, so the final check covers their order too.
    QuestManager::OnCompleteFailed.Subscribe(_scope, [&](const std::string& id) { heard.push_back("refused " + id); });
    Corvex::Client::OnResult.Raise(Messages::QuestComplete, 0, {{"id", "m2"}, {"chest", "Chest.Quest_1"}});
    Corvex::Client::OnResult.Raise(Messages::QuestComplete, 0, {{"id", "r1"}});
    Corvex::Client::OnResult.Raise(Messages::QuestComplete, 3, {{"id", "r1"}});
    // A result for another request must be ignored, although it succeeded and carries a quest id.
    Corvex::Client::OnResult.Raise(Messages::Buy, 0, {{"id", "m2"}});
    EXPECT_THAT(heard, ::testing::ElementsAre("m2+chest", "r1", "refused r1"));
}

TEST_F(QuestStateTest, APrizeTextNeedsAChestWithAnItem) {
    const MChest* energy = GameModel::Project->Chest("Chest.Quest_1");
    const MChest* empty = GameModel::Project->Chest("Chest.set");
    // The short text turns 1500 into 2K, while the full text keeps the exact count.
    EXPECT_EQ(QuestHelper::SlotMachineCountTextShort(energy), "2K");
    EXPECT_EQ(QuestHelper::SlotMachineCountText(energy), "1500");
    // The cast gives both entries one type; with a bare nullptr the braced list could not be
    // deduced.
    for (const MChest* none : {empty, static_cast<const MChest*>(nullptr)}) {
        EXPECT_EQ(QuestHelper::SlotMachineCountTextShort(none), "");
        EXPECT_EQ(QuestHelper::SlotMachineCountText(none), "");
    }
}

}  // namespace
}  // namespace sr::testing
