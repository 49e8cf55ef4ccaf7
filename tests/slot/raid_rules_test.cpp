/*
 * Pins down the arithmetic of raids and the prize wheel, which is made of free functions over
 * plain numbers and needs no scene or clock. A robbery is checked both as a final total with its
 * multipliers and as a step-by-step reveal. Attempts past the end and a wheel without cells are
 * expected to give 0.
 */
#include "slot/raids/raid_rules.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace sr {
namespace {

using raid_rules::RobberyAmounts;

TEST(RobberyResult, AddsTheRoomBetAndSubscriptionOnlyWhenThereIsABonus) {
    struct Case {
        std::vector<std::int64_t> steps;
        int bet;
        float room;
        std::optional<int> vip;
        RobberyAmounts expected;
    };
    // The sum is multiplied by the room, then the bet, then raised by the subscription's
    // percentage. In the third row 400 x 1.5 = 600, x 2 = 1200, and 20 percent more is 1440. In
    // the fourth 101 x 1.05 is cut to 106, and 106 x 1.2 to 127. The last row has a bonus although
    // its sum is 0, because the bet is above 1.
    const Case cases[] = {
        // Bet 1 without a subscription: the plain sum, whatever the room.
        {{100, 0, 250}, 1, 1.5f, std::nullopt, {350, 350, 350, false}},
        {{200, 100, 100}, 2, 1.5f, std::nullopt, {600, 1200, 1200, true}},
        {{200, 100, 100}, 2, 1.5f, 20, {600, 1200, 1440, true}},
        // A subscription alone brings the room in, truncated.
        {{50, 50, 1}, 1, 1.05f, 20, {106, 106, 127, true}},
        {{}, 3, 1.2f, std::nullopt, {0, 0, 0, true}},
    };
    for (const auto& c : cases) {
        const auto got = raid_rules::RobberyResult(c.steps, c.bet, c.room, c.vip);
        EXPECT_EQ(got.first, c.expected.first) << c.bet;
        EXPECT_EQ(got.afterBet, c.expected.afterBet) << c.bet;
        EXPECT_EQ(got.afterVip, c.expected.afterVip) << c.bet;
        EXPECT_EQ(got.bonus, c.expected.bonus) << c.bet;
    }
}

TEST(RobberyAttempts, RevealStepsInTurnAndNeverReadPastThem) {
    const std::vector<std::int64_t> steps{100, 0, 250};
    EXPECT_EQ(raid_rules::StepPrize(steps, 0), 100);
    EXPECT_EQ(raid_rules::StepPrize(steps, 1), 0);
    EXPECT_EQ(raid_rules::StepPrize(steps, 3), 0) << "the raccoon's attempt past the steps finds nothing";
    EXPECT_EQ(raid_rules::StepPrize({}, 0), 0);
    // The index is inclusive: 0 already counts the first step, 1 adds the empty second one, and 5
    // stops at the whole sum of 350.
    EXPECT_EQ(raid_rules::RunningSum(steps, 0), 100);
    EXPECT_EQ(raid_rules::RunningSum(steps, 1), 100);
    EXPECT_EQ(raid_rules::RunningSum(steps, 5), 350);
    // The raccoon's fourth attempt does not make the badge read "x-1".
    EXPECT_EQ(raid_rules::AttemptsLeft(3, 4), 0);
    EXPECT_EQ(raid_rules::AttemptsLeft(3, 1), 2);
}

TEST(AttackShownAmount, ShowsOneBetFirst) {
    // The total is divided by the bet in whole numbers, so 1000 / 3 drops its remainder.
    EXPECT_EQ(raid_rules::AttackShownAmount(1000, 3), 333);
    EXPECT_EQ(raid_rules::AttackShownAmount(1000, 1), 1000);
    EXPECT_EQ(raid_rules::AttackShownAmount(2400, 2), 1200);
}

TEST(WheelCells, PutTheWinningCellUnderThePointer) {
    constexpr int kCells = 8;
    for (int offset = 0; offset < kCells; ++offset) {
        // Position 0 is the one under the pointer, so the offset is itself the winning cell.
        EXPECT_EQ(raid_rules::WheelCellAt(0, offset, kCells), offset);
        std::vector<bool> seen(kCells, false);
        // The result is used directly as an index, so it has to stay within 0 to 7 for every
        // position and offset, wrapping round past the last cell.
        for (int i = 0; i < kCells; ++i)
            seen[static_cast<std::size_t>(raid_rules::WheelCellAt(i, offset, kCells))] = true;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kCells) << "every cell shows once";
    }
    // A remainder by zero is undefined in C++, so a count of 0 has to be answered without taking
    // one.
    EXPECT_EQ(raid_rules::WheelCellAt(3, 2, 0), 0) << "a wheel without cells reads nothing";
}

}  // namespace
}  // namespace sr
