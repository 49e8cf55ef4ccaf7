/*
 * Checks the bonus wheel's spin and payout rules and the total of a robbery. SpinWheel picks a
 * cell and uses up the free or premium spin, and SettleWheel then pays that cell once. Both work
 * on the player state and take the time as an argument, so the tests move through the cool-down
 * without waiting.
 */
#include "server/rules/wheel.h"

#include <gtest/gtest.h>

#include "server/rules/raids.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

// Opens at room 1 and triples a premium spin. The third cell has no amounts, which covers the
// empty list.
const auto kProject = nlohmann::ordered_json::parse(R"({
    "bonusWheelActivation": 1, "bonusWheelPremiumMultiplier": 3,
    "bonusWheel": [{"value": [10, 20]}, {"value": [30, 40]}, {"value": []}]})");

PlayerState InRoom(int room) {
    PlayerState state;
    state.ship.currentRoom = room;
    return state;
}

TEST(BonusWheel, PaysAFreeSpinOnceThenWaitsForTheCooldown) {
    SeededRandom random(3);
    const TimePoint now{std::chrono::hours(1000)};
    PlayerState state = InRoom(5);
    EXPECT_EQ(Wheel(state, now).timeoutMs, 0);
    const auto cell = SpinWheel(state, kProject, random, now);
    ASSERT_TRUE(cell);
    EXPECT_EQ(SpinWheel(state, kProject, random, now), cell) << "a repeated request draws nothing new";
    const auto prize = SettleWheel(state, kProject, now);
    ASSERT_TRUE(prize);
    // Rooms past a cell's list take its last amount; a cell without amounts pays nothing.
    const std::int64_t expected[] = {20, 40, 0};
    EXPECT_EQ(*prize, expected[*cell]);
    EXPECT_EQ(state.money, *prize);
    EXPECT_FALSE(SettleWheel(state, kProject, now)) << "a spin is settled once";
    EXPECT_EQ(Wheel(state, now).timeoutMs, std::chrono::milliseconds(kWheelCooldown).count());
    // One hour later is still inside the cool-down, and the player holds no premium spin to use
    // instead.
    EXPECT_FALSE(SpinWheel(state, kProject, random, now + 1h)) << "no free spin and no premium one";
    EXPECT_TRUE(SpinWheel(state, kProject, random, now + kWheelCooldown));
}

TEST(BonusWheel, SpendsAPremiumSpinDuringTheCooldownAndMultipliesIt) {
    SeededRandom random(4);
    const TimePoint now{std::chrono::hours(1000)};
    PlayerState state = InRoom(1);
    // The next free spin is two hours away, so only the single premium spin can pay for this one.
    state.features["bonusWheelNextFreeMs"] = UnixMs(now + 2h);
    state.features["bonusWheelPremium"] = 1;
    const auto cell = SpinWheel(state, kProject, random, now);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Wheel(state, now).premium, 0);
    const std::int64_t plain[] = {20, 40, 0};
    // Room 1 takes the second amount of a list: cell 0 pays 20 * 3 = 60, cell 1 pays 40 * 3 = 120,
    // and the empty cell still pays 0.
    EXPECT_EQ(SettleWheel(state, kProject, now), plain[*cell] * 3);
    EXPECT_EQ(Wheel(state, now).timeoutMs, std::chrono::milliseconds(2h).count()) << "the cool-down is not restarted";
}

TEST(BonusWheel, StaysShutBelowItsRoom) {
    SeededRandom random(5);
    PlayerState state = InRoom(0);
    EXPECT_FALSE(SpinWheel(state, kProject, random, TimePoint{}));
    EXPECT_FALSE(SpinWheel(state, nlohmann::ordered_json::object(), random, TimePoint{})) << "no cells";
}

TEST(RobberyTotal, MatchesWhatTheSceneEndsOn) {
    // With a count of 1 the factor is left out, so 350 stays 350. Above that it applies: 400 * 2 *
    // 1.5 = 1200, and 101 * 3 * 1.05 = 318.15 ends as 318.
    EXPECT_EQ(RobberyTotal(350, 1, 1.5f), 350);
    EXPECT_EQ(RobberyTotal(400, 2, 1.5f), 1200);
    EXPECT_EQ(RobberyTotal(101, 3, 1.05f), 318);
}

}  // namespace
}  // namespace sr::server::test
