#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace sr {

/// The amounts the raid scenes show, worked out apart from the scenes so that what a player reads can be checked
/// against what the server credits.
namespace raid_rules {

/// An attack's prize popup first shows the amount of one bet; the full amount follows with the bet's animation.
[[nodiscard]] std::int64_t AttackShownAmount(std::int64_t finalSum, int bet);

/// The steps of a robbery's result: what it reads first, after the bet, and after the subscription's bonus.
struct RobberyAmounts {
    std::int64_t first = 0;
    std::int64_t afterBet = 0;
    std::int64_t afterVip = 0;
    bool bonus = false;  // the bet or the subscription enter the result
};

/// The steps are the coins of each attempt at bet 1. With a bet above 1 or a subscription the room's multiplier
/// enters (in single precision, truncated), then the bet, then the subscription's percent.
[[nodiscard]] RobberyAmounts RobberyResult(std::span<const std::int64_t> steps, int bet, float roomMultiplier,
                                           std::optional<int> vipPercent);

/// Attempts left on the badge; never below 0, though the raccoon's attempt is one past the limit.
[[nodiscard]] int AttemptsLeft(int limit, int used);

/// The coins of the attempt numbered `attempt` (from 0), and the running sum up to it; 0 past the end.
[[nodiscard]] std::int64_t StepPrize(std::span<const std::int64_t> steps, int attempt);
[[nodiscard]] std::int64_t RunningSum(std::span<const std::int64_t> steps, int attempt);

/// The bonus wheel's label i shows cell (offset + i) mod n, so that the winning cell stands at position 0.
[[nodiscard]] int WheelCellAt(int position, int offset, int cells);

}  // namespace raid_rules

}  // namespace sr
