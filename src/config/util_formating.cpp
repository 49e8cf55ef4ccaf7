/*
 * Turns 64-bit amounts into display text by dividing them down in steps of a thousand and adding a
 * letter for the steps taken. The amount forms get their digits from Decimal, and roundings that
 * first scale the amount up run in 128 bits. Nothing is kept between calls. The short forms
 * compare the signed amount with their thresholds, so a negative amount is not shortened.
 */
#include "config/util_formating.h"

#include <array>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "base/text.h"

namespace sr {

namespace {

// Products of an amount and 100 outgrow 64 bits for the largest amounts.
__extension__ typedef __int128 Wide;

constexpr std::array<std::string_view, 5> kRankSuffixes{"", "K", "M", "B", "T"};
constexpr std::array<std::string_view, 4> kThousandsSuffixes{"", "K", "M", "B"};

std::string_view Suffix(int rank) {
    return rank >= 0 && rank < int(kRankSuffixes.size()) ? kRankSuffixes[rank] : "";
}

// (numerator / divisor) rounded to whole units; divisor > 0, numerator >= 0.
Wide RoundHalfEven(Wide numerator, Wide divisor) {
    Wide q = numerator / divisor, r = numerator % divisor;
    // Comparing twice the remainder with the divisor finds a tie without fractions: 112.5 stays at
    // the even 112, while 113.5 becomes 114.
    if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) ++q;
    return q;
}

Wide RoundHalfAway(Wide numerator, Wide divisor) {
    Wide q = numerator / divisor, r = numerator % divisor;
    if (2 * r >= divisor) ++q;
    return q;
}

std::string Decimal(Wide value) {
    // The loop below yields no digits for zero, so zero needs its own text.
    if (value == 0) return "0";
    const bool negative = value < 0;
    if (negative) value = -value;
    std::string digits;
    while (value > 0) {
        digits.insert(digits.begin(), char('0' + int(value % 10)));
        value /= 10;
    }
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string UtilFormating::GetMoneyString(std::int64_t amount) {
    const bool negative = amount < 0;
    // Widening comes before the sign change because the lowest 64-bit value has no positive
    // counterpart in 64 bits.
    std::string digits = Decimal(negative ? -Wide(amount) : Wide(amount));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

std::string UtilFormating::GetShortMoneyString(std::int64_t amount) {
    if (amount <= 999) return GetMoneyString(amount);
    const bool thousands = amount <= 999'999;
    // The unit is fixed before rounding, so 999,999 becomes 100,000 hundredths of a thousand and
    // stays in K.
    const Wide hundredths = RoundHalfEven(Wide(amount) * 100, thousands ? 1000 : 1'000'000);
    std::string text = Decimal(hundredths / 100);
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        text += Culture::Current().decimalSeparator;
        // The tenths digit is written even when zero, so 1050 gives 105 hundredths and reads
        // 1.05K; a zero in the last place is dropped.
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0) text += char('0' + fraction % 10);
    }
    return text + (thousands ? "K" : "M");
}

std::string UtilFormating::GetShortMoneyStringWithMultiplier(std::int64_t amount, std::int64_t multiplier) {
    return GetShortMoneyString(amount * multiplier);
}

std::string UtilFormating::GetShortMoneyStringRec(std::int64_t amount, int rank) {
    // Each pass rounds to whole thousands, and the last thousand is split off below: 1,234,567
    // becomes 1235 at rank 1, then 1.235M.
    while (amount > 999'999) {
        // Adding 1000 before the division, done without overflowing near the largest amounts.
        amount = amount / 1000 + (amount % 1000 >= 500 ? 1 : 0);
        ++rank;
    }
    if (amount < 1000) return Decimal(amount) + std::string(Suffix(rank));
    const std::int64_t q = amount / 1000, r = amount % 1000;
    const std::string suffix(Suffix(rank + 1));
    if (r == 0) return Decimal(q) + suffix;
    if (amount < 10'000) {
        // Padding keeps leading zeros, so 1050 gives "050" and then 1.05K. The remainder is not
        // zero here, so the trimming stops at a digit.
        std::string fraction = fmt::format("{:03}", r);
        while (fraction.back() == '0') fraction.pop_back();
        return Decimal(q) + "." + fraction + suffix;
    }
    // From 10,000 up one decimal is kept and ties go up: 12,350 is 123.5 tenths, rounds to 124 and
    // reads 12.4K.
    const Wide tenths = RoundHalfAway(Wide(amount) * 10, 1000);
    if (tenths % 10 == 0) return Decimal(tenths / 10) + suffix;
    return Decimal(tenths / 10) + "." + char('0' + int(tenths % 10)) + suffix;
}

std::string UtilFormating::GetShortMoneyStringRecWithMultiplier(std::int64_t amount, std::int64_t multiplier) {
    return GetShortMoneyStringRec(amount * multiplier);
}

std::string UtilFormating::GetShortString(std::int64_t amount) {
    if (amount <= 999) return Decimal(amount);
    const bool thousands = amount <= 999'999;
    const std::int64_t divisor = thousands ? 1000 : 1'000'000;
    return Decimal((amount + divisor - 1) / divisor) + (thousands ? "K" : "M");
}

std::string UtilFormating::GetShortThousandsMoneyString(std::int64_t amount, int rank) {
    while (amount >= 1000) {
        // The plain form is only for an amount not yet divided. 999,500 rounds to 1000 at rank 1,
        // so it must go round again to become 1M.
        if (rank == 0 && amount <= 99'999) return Decimal(amount);
        amount = amount / 1000 + (amount % 1000 >= 500 ? 1 : 0);
        ++rank;
    }
    const std::string_view suffix = rank >= 0 && rank < int(kThousandsSuffixes.size()) ? kThousandsSuffixes[rank] : "";
    return Decimal(amount) + std::string(suffix);
}

std::string UtilFormating::GetThreeAfterDot(float value) {
    return fmt::format("{:.3f}", value);
}

}  // namespace sr
