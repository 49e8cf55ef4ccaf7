/*
 * Opens chests that hold a day of VIP and checks the subscription and energy limit they leave on
 * the player. OpenChest works on a chest listed in the player's state and either starts a
 * subscription or moves the end of the running one; ExpireSubscription later ends it and takes the
 * extra energy back. Times are fixed offsets from a chosen day, so the expected ends are exact.
 */
#include "server/rules/chests.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "server/content_document.h"
#include "server/rules/profiles.h"
#include "server/rules/shop.h"

namespace sr::server::test {
namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

// A chest of one day of VIP, and the subscriptions the document sells, the weekly one first.
nlohmann::ordered_json Project(bool sellsSubscriptions) {
    nlohmann::ordered_json project = {
        {"chests", {{{"id", "vip.day"}, {"items", {{{"type", "OneDayVip"}, {"count", 1}, {"chance", 100}}}}}}}};
    if (sellsSubscriptions) {
        // Order matters: a player without a subscription gets the first entry, here the weekly
        // one.
        project["subscriptions"] = {{{"id", "premium.week"}, {"period", 7}, {"addSpins", 20}},
                                    {{"id", "premium.month"}, {"period", 30}, {"addSpins", 40}}};
    }
    return project;
}

TEST(ChestVipTest, ADayOfVipStartsOrExtendsTheFirstSubscription) {
    const TimePoint now = FromUnixMs(1'000 * kDayMs);
    const auto project = Project(true);
    SeededRandom random;

    PlayerState fresh;
    fresh.energyLimit = 50;
    fresh.chests = {"vip.day"};
    const auto opened = OpenChest(fresh, project, "vip.day", random, now);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->items.size(), 1u) << "the chest screen shows the VIP item";
    const auto& started = fresh.features.at("subscription");
    EXPECT_EQ(started.value("id", std::string()), "premium.week");
    EXPECT_EQ(started.value("expireAtMs", std::int64_t{0}), UnixMs(now) + kDayMs) << "one day, not the week";
    // The limit of 50 plus the 20 addSpins of premium.week.
    EXPECT_EQ(fresh.energyLimit, 70) << "the subscription's extra energy while it runs";

    // A second day while the first runs adds to its end and counts the extra energy once.
    fresh.chests = {"vip.day"};
    // Opened an hour into the first day, yet the new end is two full days after the start: the day
    // is added to the old end, not to the time of opening.
    ASSERT_TRUE(OpenChest(fresh, project, "vip.day", random, now + std::chrono::hours(1)));
    EXPECT_EQ(fresh.features.at("subscription").value("expireAtMs", std::int64_t{0}), UnixMs(now) + 2 * kDayMs);
    EXPECT_EQ(fresh.energyLimit, 70);
    // 49 hours is one hour past the 48 that two chests gave.
    EXPECT_TRUE(ExpireSubscription(fresh, project, now + std::chrono::hours(49)));
    EXPECT_EQ(fresh.energyLimit, 50) << "and takes it back when the days are over";

    // A player with the monthly subscription keeps it, one day longer.
    PlayerState member;
    Subscribe(member, project["subscriptions"][1], now);
    member.chests = {"vip.day"};
    ASSERT_TRUE(OpenChest(member, project, "vip.day", random, now));
    EXPECT_EQ(member.features.at("subscription").value("id", std::string()), "premium.month");
    // 30 days from Subscribe plus one from the chest.
    EXPECT_EQ(member.features.at("subscription").value("expireAtMs", std::int64_t{0}), UnixMs(now) + 31 * kDayMs);
    EXPECT_EQ(member.energyLimit, 40);
}

TEST(ChestVipTest, TheVeteransSubscriptionRunsThroughSignInAndAPrizeDayLengthensIt) {
    const TimePoint now = FromUnixMs(1'000 * kDayMs);
    // Loads the content directory instead of the small project above, so the id, end and limit are
    // read from the new player and compared later, not written out as numbers.
    const auto content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    const auto& project = content.Project();
    PlayerState veteran = NewPlayer("veteran", project, now);
    EXPECT_FALSE(ExpireSubscription(veteran, project, now + std::chrono::hours(1))) << "signing in keeps it";
    const auto& running = veteran.features.at("subscription");
    ASSERT_TRUE(running.is_object());
    // Copied out because running refers to the player's own entry, which opening the chest
    // changes.
    const std::string id = running.value("id", std::string());
    const std::int64_t end = running.value("expireAtMs", std::int64_t{0});
    EXPECT_GT(end, UnixMs(now));
    const int limit = veteran.energyLimit;

    // A tournament's prize chest with a day of VIP.
    veteran.chests = {"seastar.1"};
    SeededRandom random;
    ASSERT_TRUE(OpenChest(veteran, project, "seastar.1", random, now + std::chrono::hours(2)));
    EXPECT_EQ(veteran.features.at("subscription").value("id", std::string()), id);
    EXPECT_EQ(veteran.features.at("subscription").value("expireAtMs", std::int64_t{0}), end + kDayMs);
    EXPECT_EQ(veteran.energyLimit, limit);
}

TEST(ChestVipTest, ADocumentWithoutSubscriptionsGrantsNothing) {
    PlayerState state;
    state.chests = {"vip.day"};
    SeededRandom random;
    // The opening itself still succeeds; just the subscription is left out.
    ASSERT_TRUE(OpenChest(state, Project(false), "vip.day", random, FromUnixMs(kDayMs)));
    EXPECT_FALSE(state.features.contains("subscription"));
}

}  // namespace
}  // namespace sr::server::test
