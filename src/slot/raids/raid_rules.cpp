/*
 * Pure arithmetic over the attempts' coins, the bet and the wheel's cells, with no state between
 * calls.
 */
#include "slot/raids/raid_rules.h"

#include <algorithm>

namespace sr::raid_rules {

std::int64_t AttackShownAmount(std::int64_t finalSum, int bet) {
    // Integer division drops the remainder: 1000 at bet 3 shows 333.
    return bet >= 2 ? finalSum / bet : finalSum;
}

RobberyAmounts RobberyResult(std::span<const std::int64_t> steps, int bet, float roomMultiplier,
                             std::optional<int> vipPercent) {
    std::int64_t sum = 0;
    for (auto step : steps) sum += step;
    RobberyAmounts amounts;
    // A subscription of 0 percent still counts as a bonus, so the room's multiplier enters.
    amounts.bonus = bet > 1 || vipPercent.has_value();
    if (!amounts.bonus) {
        amounts.first = amounts.afterBet = amounts.afterVip = sum;
        return amounts;
    }
    // Steps summing to 1000, multiplier 1.5, bet 2 and 50 percent give 1500, then 3000, then 4500.
    amounts.first = static_cast<std::int64_t>(roomMultiplier * static_cast<float>(sum));
    amounts.afterBet = bet > 1 ? amounts.first * bet : amounts.first;
    amounts.afterVip = amounts.afterBet;
    if (vipPercent) {
        const float share = static_cast<float>(*vipPercent) / 100.0f;
        amounts.afterVip += static_cast<std::int64_t>(share * static_cast<float>(amounts.afterBet));
    }
    return amounts;
}

int AttemptsLeft(int limit, int used) {
    return std::max(0, limit - used);
}

std::int64_t StepPrize(std::span<const std::int64_t> steps, int attempt) {
    if (attempt < 0 || static_cast<std::size_t>(attempt) >= steps.size()) return 0;
    return steps[static_cast<std::size_t>(attempt)];
}

std::int64_t RunningSum(std::span<const std::int64_t> steps, int attempt) {
    std::int64_t sum = 0;
    // Past the last step the total stays as it is; a negative attempt gives 0.
    for (int i = 0; i <= attempt && static_cast<std::size_t>(i) < steps.size(); ++i) {
        sum += steps[static_cast<std::size_t>(i)];
    }
    return sum;
}

int WheelCellAt(int position, int offset, int cells) {
    if (cells <= 0) return 0;
    // The remainder can be negative: offset 0, position -1 and 8 cells give -1, which becomes 7.
    const int k = (offset + position) % cells;
    return k < 0 ? k + cells : k;
}

}  // namespace sr::raid_rules
