/*
 * Walks one player through a crew prize being offered, told, taken and offered again, passing each
 * moment in as an argument so no real time has to pass.
 */
#include "server/rules/crew_prize.h"

#include <gtest/gtest.h>

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

TEST(CrewPrize, IsOfferedAtOnceThenAgainSixHoursAfterEachTaking) {
    const TimePoint start{std::chrono::hours(24 * 200)};
    PlayerState state;
    state.ship.currentRoom = 2;
    state.money = 100;

    ASSERT_TRUE(CrewPrizeOnOffer(state, start));
    EXPECT_EQ(CrewPrizeOnOffer(state, start)->count, 1500) << "worth more the further the ship is built";
    EXPECT_TRUE(TellCrewPrize(state, start));
    EXPECT_FALSE(TellCrewPrize(state, start + 1min)) << "told once per offer";

    ASSERT_TRUE(TakeCrewPrize(state, start + 1min));
    // The 100 coins at the start plus the prize of 1500.
    EXPECT_EQ(state.money, 1600);
    struct Moment {
        std::chrono::minutes after;  // since the taking
        bool offered;
    };
    // The wait runs from the taking at start + 1min, not from the offer: 359 minutes later is
    // still too early, 360 is just enough.
    for (const Moment& moment : {Moment{0min, false}, Moment{359min, false}, Moment{360min, true}}) {
        EXPECT_EQ(CrewPrizeOnOffer(state, start + 1min + moment.after).has_value(), moment.offered)
            << moment.after.count();
    }
    EXPECT_FALSE(TakeCrewPrize(state, start + 2min)) << "nothing to take twice";
    EXPECT_EQ(state.money, 1600);
    EXPECT_TRUE(TellCrewPrize(state, start + 1min + 6h)) << "the next offer is told again";
    EXPECT_EQ(PlayerStateFromJson(ToJson(state)), state) << "the wait survives a restart";
}

}  // namespace
}  // namespace sr::server::test
