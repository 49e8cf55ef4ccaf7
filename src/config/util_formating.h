#pragma once

#include <cstdint>
#include <string>

namespace sr {

/// The amount texts of coins, energy, prices and rewards. Amounts are whole numbers and every rounding is done in
/// exact integer arithmetic, so a text never depends on floating-point error.
class UtilFormating {
public:
    /// Grouped digits: 1,234,567.
    static std::string GetMoneyString(std::int64_t amount);
    /// Up to 999 grouped; then K up to 999,999 and M above, two decimals at most, ties to even, with the device's
    /// decimal separator: 1234 gives 1.23K, 999,999 gives 1000K.
    static std::string GetShortMoneyString(std::int64_t amount);
    static std::string GetShortMoneyStringWithMultiplier(std::int64_t amount, std::int64_t multiplier);
    /// Compact with K, M, B, T and always ".": 1234 gives 1.234K, 12,345 gives 12.3K, 7 * 10^12 gives 7T.
    static std::string GetShortMoneyStringRec(std::int64_t amount, int rank = 0);
    static std::string GetShortMoneyStringRecWithMultiplier(std::int64_t amount, std::int64_t multiplier);
    /// Whole thousands or millions rounded up: 1001 gives 2K.
    static std::string GetShortString(std::int64_t amount);
    /// Plain up to 99,999; then K, M, B with rounding at each step: 999,500 gives 1M.
    static std::string GetShortThousandsMoneyString(std::int64_t amount, int rank = 0);
    /// Exactly three decimals with ".".
    static std::string GetThreeAfterDot(float value);
};

}  // namespace sr
