/*
 * Checks how GameManager turns server messages into the values the rest of the game watches. Each
 * test pushes message bodies as if they came from the server, then reads the static values or
 * counts notifications. A profile replaces the stored data and updates the money, chests, timers
 * and marked nodes derived from it, while a disconnect takes back only part of that.
 */
#include "session/game_manager.h"

#include <gmock/gmock.h>

#include "config/records/m_dropped_result.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "expect_log.h"
#include "net/messages_util.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session_state_fixture.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;

class GameStateTest : public SessionStateTest {
protected:
    // The base fixture has to be set up first; then a GameManager joins the live scene and gets
    // one frame to start before any message is pushed.
    void SetUp() override {
        SessionStateTest::SetUp();
        LiveRoot("Managers").Add<GameManager>();
        Frames(1);
    }
    static std::string Index(std::int32_t index) {
        const auto bytes = Corvex::MessagesUtil::BuildInt(0, index);
        // Drops the two bytes ahead of the number, because Push takes the message id separately
        // and wants the body alone.
        return std::string(bytes.begin() + 2, bytes.end());
    }
};

TEST_F(GameStateTest, ASpinResultIsPublishedOnlyForARowOfTheDropTable) {
    std::vector<int> prizes;
    GameManager::DroppedResult.Subscribe(_scope, [&](const auto& result) { prizes.push_back(result->PrizeCount); });
    {
        ExpectLoggedErrors expected({"spin result"});
        // An empty body, one too short for a number, and two indexes without a row: each logs one
        // error and publishes nothing. The explicit length of 2 is needed because the literal
        // starts with a zero byte, which would otherwise end the string.
        for (const std::string& body : {std::string(), std::string("\x00\x01", 2), Index(2), Index(-1)}) {
            Push(Messages::SlotMachineGenerate, body);
        }
        EXPECT_EQ(expected.Count(), 4);
    }
    EXPECT_THAT(prizes, ::testing::IsEmpty());
    Push(Messages::SlotMachineGenerate, Index(1));
    EXPECT_THAT(prizes, ::testing::ElementsAre(5));
}

TEST_F(GameStateTest, AnEqualProfileAnnouncesItselfButNotifiesNoValue) {
    int changed = 0, data = 0, news = 0;
    GameManager::OnChanged.Subscribe(_scope, [&] { ++changed; });
    GameManager::RxData.Subscribe(_scope, [&](const auto&) { ++data; });
    GameManager::News.Subscribe(_scope, [&](const auto&) { ++news; });
    Protocol::GameProfile profile;
    profile.SetEnergy(40);
    profile.SetMoney(1200);
    profile.Chests().Add()->assign("Chest.calm_1");
    Push(Messages::GameProfile, profile.SerializeAsString());
    // The same bytes a second time: OnChanged fires for each message, but RxData and News notify
    // only when their value differs.
    Push(Messages::GameProfile, profile.SerializeAsString());
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(data, 1);
    EXPECT_EQ(news, 1) << "a first empty news list must still notify";
    EXPECT_EQ(GameManager::Energy.Get(), 40);
    EXPECT_EQ(GameManager::Money.Get(), 1200);
    // The calm chest is looked up in the project by the id the profile lists. No churn chest is
    // listed, so that value stays null.
    EXPECT_EQ(GameManager::CalmChest.Get(), GameModel::Project->Chest("Chest.calm_1"));
    EXPECT_EQ(GameManager::ChurnChest.Get(), nullptr);
}

TEST_F(GameStateTest, ADropBeforeAnyProfileIsHarmlessAndALaterDropEndsOnlyTheSubscription) {
    Corvex::Client::OnDisconnect.Raise();
    EXPECT_EQ(GameManager::Data, nullptr);

    Protocol::GameProfile profile;
    profile.MutableSubscription()->SetId("vip.week");
    profile.MutableSubscription()->SetDailyMoneyTime(60'000);
    profile.MutableSubscription()->SetExpireAt(120'000);
    profile.Chests().Add()->assign("Chest.churn_1");
    Push(Messages::GameProfile, profile.SerializeAsString());
    EXPECT_TRUE(GameManager::IsSubscribe.Get());
    ASSERT_TRUE(GameManager::DailyMoneyTime.has_value());
    EXPECT_NE(GameManager::ChurnChest.Get(), nullptr);

    Corvex::Client::OnDisconnect.Raise();
    // The profile itself survives the drop. Its subscription, the daily money time and the churn
    // chest are cleared, while IsSubscribe keeps its old value, so the two can disagree until a
    // profile arrives.
    ASSERT_NE(GameManager::Data, nullptr);
    EXPECT_FALSE(GameManager::Data->HasSubscription());
    EXPECT_FALSE(GameManager::DailyMoneyTime.has_value());
    EXPECT_EQ(GameManager::ChurnChest.Get(), nullptr);
    EXPECT_TRUE(GameManager::IsSubscribe.Get()) << "kept until the next profile";
    EXPECT_EQ(GameManager::Subscription(), nullptr);
}

TEST_F(GameStateTest, TheFreeEnergyTimerCountsDownEveryTenthFrameAndStopsAtZero) {
    Protocol::GameProfile profile;
    profile.SetTimeFreeAddedSpin(60'000);  // one of the two configured minutes has passed
    Push(Messages::GameProfile, profile.SerializeAsString());
    // The value is refreshed every tenth frame, so ten frames guarantee one update.
    Frames(10);
    const auto left = GameManager::TimeFreeAddedSpin.Get();
    EXPECT_GT(left, 0);
    // Two minutes less the one that has passed leaves at most one. It is an upper bound because
    // the frames themselves may take time. The profile gives milliseconds, the value is in ticks.
    EXPECT_LE(left, std::chrono::duration_cast<Ticks>(std::chrono::minutes(1)).count());

    // Two minutes less five would be negative; the timer has to stop at 0.
    profile.SetTimeFreeAddedSpin(5 * 60'000);  // longer than the period: due at once
    Push(Messages::GameProfile, profile.SerializeAsString());
    Frames(10);
    EXPECT_EQ(GameManager::TimeFreeAddedSpin.Get(), 0);
}

TEST_F(GameStateTest, NodesMarkedForNoSubscriptionFollowEachProfileAndLeaveWhenDestroyed) {
    Node& offers = LiveRoot("Hud");
    Node& banner = offers.AddChild("VipBanner");
    Node& badge = offers.AddChild("VipBadge");
    // The manager keeps these references and sets the nodes' activity again with each profile:
    // hidden with a subscription, shown without one.
    GameManager::AddToDisableWhenSubscription({Ref<Node>(banner), Ref<Node>(badge)});
    EXPECT_TRUE(banner.ActiveSelf());

    Protocol::GameProfile profile;
    profile.MutableSubscription()->SetId("vip.week");
    Push(Messages::GameProfile, profile.SerializeAsString());
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_FALSE(badge.ActiveSelf());

    // The badge is still registered when it is destroyed, so the next profile has to pass over it
    // and still show the banner. The frame lets the destruction take effect.
    badge.Destroy();
    Frames(1);
    profile.ClearSubscription();
    Push(Messages::GameProfile, profile.SerializeAsString());
    EXPECT_TRUE(banner.ActiveSelf());

    const MOffer* limited = GameModel::Project->LimitedOffer("adsDynamic");
    ASSERT_NE(limited, nullptr);
    // A limited offer is available until the profile lists its id among the completed offers.
    EXPECT_TRUE(GameManager::CheckLimited(*limited));
    profile.CompleteOffers().Add()->assign("adsDynamic");
    Push(Messages::GameProfile, profile.SerializeAsString());
    EXPECT_FALSE(GameManager::CheckLimited(*limited));
}

}  // namespace
}  // namespace sr::testing
