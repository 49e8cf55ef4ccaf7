#include "server/rules/offers.h"

#include <gtest/gtest.h>

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

const auto kProject = nlohmann::ordered_json::parse(R"({"chests": [
    {"id": "Chest.Wood", "model": 1}, {"id": "Chest.churn.back", "model": 2}, {"id": "Chest.calm.gift", "model": 3}]})");

TEST(ReturnGifts, GivesTheChurnChestAfterThreeDaysAndTheCalmOneAfterHalfADayAtMostWeekly) {
    const TimePoint start{std::chrono::hours(24 * 100)};
    struct Visit {
        std::chrono::hours away;  // since the last visit
        const char* gift;         // the chest added, or none
    };
    const Visit visits[] = {
        {11h, nullptr},             // a short absence gives nothing
        {12h, "Chest.calm.gift"},   // half a day
        {13h, nullptr},             // the calm gift still waits unopened
        {72h, "Chest.churn.back"},  // three days away
        {100h, nullptr},            // the churn gift still waits
    };
    PlayerState state;
    EXPECT_FALSE(GrantReturnGifts(state, kProject, start)) << "a new player gets nothing";
    state.seenAt = start;
    for (const auto& visit : visits) {
        const std::size_t before = state.chests.size();
        const TimePoint now = state.seenAt + visit.away;
        EXPECT_EQ(GrantReturnGifts(state, kProject, now), visit.gift != nullptr) << visit.away.count();
        if (visit.gift) {
            ASSERT_EQ(state.chests.size(), before + 1);
            EXPECT_EQ(state.chests.back(), visit.gift);
        }
        state.seenAt = now;
    }
    // Opened, the calm gift comes back only a week after it was given.
    const TimePoint calmGiven = start + 11h + 12h;
    std::erase(state.chests, "Chest.calm.gift");
    state.seenAt = calmGiven + 24h * 6;
    EXPECT_FALSE(GrantReturnGifts(state, kProject, state.seenAt + 13h));
    state.seenAt = calmGiven + 24h * 7;
    EXPECT_TRUE(GrantReturnGifts(state, kProject, state.seenAt + 13h));
}

TEST(ReturnGifts, GivesNothingWithoutSuchAChestInTheDocument) {
    PlayerState state;
    state.seenAt = TimePoint{std::chrono::hours(24 * 100)};
    const auto bare = nlohmann::ordered_json::parse(R"({"chests": [{"id": "Chest.Wood", "model": 1}]})");
    EXPECT_FALSE(GrantReturnGifts(state, bare, state.seenAt + 80h));
    EXPECT_FALSE(GrantReturnGifts(state, bare, state.seenAt + 20h));
    EXPECT_TRUE(state.chests.empty());
}

}  // namespace
}  // namespace sr::server::test
