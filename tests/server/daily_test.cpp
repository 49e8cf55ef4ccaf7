#include "server/rules/daily.h"

#include <gtest/gtest.h>

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

const auto kProject = nlohmann::ordered_json::parse(R"({
    "dailyBonus": [{"days": 1, "chest": 500}, {"days": 2, "chest": 501}],
    "chests": [{"id": "Daily.one", "model": 500}, {"id": "Daily.two", "model": 501}]})");

TEST(DailyBonus, CountsDaysInARowAndLeavesThatDaysChest) {
    const TimePoint first{std::chrono::hours(24 * 100 + 10)};
    struct Visit {
        std::chrono::hours after;  // since the first login
        int streak;
        const char* chest;  // the newest pending chest, or none
    };
    const Visit visits[] = {
        {0h, 0, nullptr},        // the first login only starts the count
        {5h, 0, nullptr},        // the same day gives nothing
        {24h, 1, "Daily.one"},   // the next day is day 1
        {48h, 2, "Daily.two"},   // then day 2
        {72h, 3, "Daily.two"},   // past the list the last chest repeats
        {120h, 1, "Daily.one"},  // a missed day starts again
    };
    PlayerState state;
    std::size_t chests = 0;
    for (const auto& visit : visits) {
        const bool granted = GrantDailyBonus(state, kProject, first + visit.after);
        EXPECT_EQ(granted, visit.chest != nullptr) << visit.after.count();
        EXPECT_EQ(DailyStreak(state), visit.streak) << visit.after.count();
        if (visit.chest) {
            ASSERT_EQ(state.chests.size(), ++chests);
            EXPECT_EQ(state.chests.back(), visit.chest);
        }
    }
}

}  // namespace
}  // namespace sr::server::test
