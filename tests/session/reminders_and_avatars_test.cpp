/*
 * Checks when local reminders are planned, replaced and cancelled, and which picture an avatar
 * name gives. The reminder tests put a fake notification center in the Services slot, set the game
 * state or call PushManager, and look at what the fake holds. The avatar test asks for names that
 * match no built-in picture and expects the default without anything being cached.
 */
#include <chrono>
#include <map>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "platform/services/local_notifications.h"
#include "protocol/sailrace.pb.h"
#include "session/avatar_manager.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "session/push_manager.h"
#include "session/services.h"

namespace sr {
namespace {

using namespace std::chrono_literals;

TEST(EnergyReminder, PlansOnlyTwentyFiveBelowTheLimitAfterWholeRefills) {
    struct Case {
        int energy, limit;
        std::chrono::minutes period;
        int prize;
        std::optional<std::chrono::milliseconds> delay;
    };
    // With a limit of 50, energy 26 lacks 24 and gives no reminder, while 25 lacks 25 and does. A
    // prize of 5 goes into 25 five times, so the delay is 5 * 10 = 50 minutes. A prize of 30 fits
    // no whole time and gives 0, and a prize of 0 gives 0 too instead of a division by zero.
    for (const Case& c : {Case{26, 50, 10min, 5, std::nullopt}, Case{25, 50, 10min, 5, 50min},
                          Case{0, 50, 10min, 30, 0min}, Case{0, 50, 10min, 0, 0min}}) {
        EXPECT_EQ(PushManager::EnergyReminder(c.energy, c.limit, c.period, c.prize), c.delay)
            << c.energy << "/" << c.limit << " prize " << c.prize;
    }
}

/// Keeps planned notifications by id, as the platform would.
class FakeNotifications final : public LocalNotifications {
public:
    std::optional<NotificationChannel> GetChannel(const std::string& id) const override {
        if (channel && channel->id == id) return channel;
        return std::nullopt;
    }
    void RegisterChannel(const NotificationChannel& c) override { channel = c; }
    std::int32_t Schedule(const LocalNotification& n) override {
        // The platform drops a notification sent on a channel it does not know.
        if (!GetChannel(n.channelId)) return 0;
        // Ids start at 1, which leaves 0 to mean that nothing was planned. They are not used
        // twice, so a reminder planned again without a cancel shows up as a second entry.
        planned[++next] = n;
        return next;
    }
    void Cancel(std::int32_t id) override { planned.erase(id); }
    void CancelAll() override { planned.clear(); }

    std::optional<NotificationChannel> channel;
    std::map<std::int32_t, LocalNotification> planned;
    std::int32_t next = 0;
};

// The limit is fixed at 50, so states up to 25 are low enough for a reminder.
GameManager::Profile State(int energy) {
    auto state = std::make_shared<Protocol::GameProfile>();
    state->SetEnergy(energy);
    state->SetEnergyLimit(50);
    return state;
}

class RemindersTest : public testing::EngineTest {
protected:
    void SetUp() override { Services::notifications = &center; }
    void TearDown() override {
        // Ends what is tied to the session while the fake is still in its slot, so no state set by
        // a later test reaches this one's subscriptions.
        LoginManagerUtil::DisposeSession();
        Services::notifications = nullptr;
        EngineTest::TearDown();
    }
    FakeNotifications center;
};

TEST_F(RemindersTest, AReminderWhoseConditionEndsIsCancelledWhateverItsLastPlan) {
    GameManager::RxData.Set(State(10));
    // The low state is already set, so registering must plan from the current value without
    // waiting for a change.
    PushManager::RegisterLocal();
    ASSERT_TRUE(center.channel.has_value());
    EXPECT_EQ(center.channel->id, "general");
    EXPECT_EQ(center.planned.size(), 1u);
    // A second low state plans nothing and clears the flag; the condition then ends.
    GameManager::RxData.Set(State(11));
    // 45 lacks only 5, so the reminder planned at 10 has to go, although the state just before
    // planned nothing.
    GameManager::RxData.Set(State(45));
    EXPECT_TRUE(center.planned.empty());
    // A new join starts from a clean slate and plans again.
    GameManager::RxData.Set(State(5));
    EXPECT_EQ(center.planned.size(), 1u);
    // Registering again while a reminder is planned must replace it; a second entry would remind
    // the player twice.
    PushManager::RegisterLocal();
    EXPECT_EQ(center.planned.size(), 1u);
}

TEST_F(RemindersTest, AReminderPlannedBeforeAnyJoinGoesOutOnTheGameChannel) {
    // RegisterLocal has not run, so this call must register the channel itself. Otherwise the fake
    // would return 0 and keep nothing.
    PushManager::RegisterLocalNotification("Push.Churnoffer", 10min);
    ASSERT_TRUE(center.channel.has_value());
    EXPECT_EQ(center.channel->id, "general");
    EXPECT_EQ(center.channel->name, "Game Channel");
    ASSERT_EQ(center.planned.size(), 1u);
    EXPECT_EQ(center.planned.begin()->second.channelId, "general");
    // A channel the player switched off is registered again before the next reminder.
    center.channel->enabled = false;
    PushManager::RegisterLocalNotification("Push.Churnoffer", 20min);
    EXPECT_TRUE(center.channel->enabled);
}

TEST_F(RemindersTest, PlanningAKeyTwiceKeepsOneNotificationAndSlotsKeepTheirOwn) {
    PushManager::RegisterLocalNotification("Push.Churnoffer", 10min);
    PushManager::RegisterLocalNotification("Push.Churnoffer", 20min);
    EXPECT_EQ(center.planned.size(), 1u);
    // Same text key but a slot of its own, so it stands beside the first reminder. Cancelling by
    // the key then removes only the one planned without a slot.
    PushManager::RegisterLocalNotification("Push.Churnoffer", 30min, "Push.Churnoffer.second");
    EXPECT_EQ(center.planned.size(), 2u);
    PushManager::CancelLocalNotification("Push.Churnoffer");
    EXPECT_EQ(center.planned.size(), 1u);
}

class AvatarsTest : public testing::EngineTest {};

TEST_F(AvatarsTest, ANameThatIsNoBuiltInAvatarGivesTheDefaultPictureAndNoFile) {
    Scene& scene = engine.NewScene("Avatars");
    Node& root = scene.AddRoot("Root");
    auto& avatars = root.Add<AvatarManager>();
    // Set before the scene starts, so the picture is in place for each request below.
    avatars._default = std::make_shared<Sprite>(Sprite{"default"});
    scene.Activate();
    Frames();
    // Covers the default's own name, a path that climbs out of the folder, one in a subfolder and
    // a number that is no built-in avatar.
    for (const std::string link : {"DefaultIcon", "../../etc/passwd", "promos/sale.png", "avatar-99"}) {
        SpritePtr got;
        // No frame runs before the check, so the default must be delivered during Subscribe.
        AvatarManager::RxGet(link).Subscribe(avatars, [&got](const SpritePtr& sprite) { got = sprite; });
        EXPECT_EQ(got, avatars._default) << link;
    }
    // Names that fall back to the default leave no entry, so unknown links do not fill the cache.
    EXPECT_EQ(avatars.CachedCount(), 0u);
}

}  // namespace
}  // namespace sr
