/*
 * Pins the exact text the money formatters return, with a table of amounts and expected strings
 * for each. ExpectTable runs one formatter over its rows, which sit at the edges where rounding,
 * unit choice and trailing zeros meet. The second test switches the shared current culture and
 * checks which forms follow it.
 */
#include "config/util_formating.h"

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "base/text.h"

namespace sr {
namespace {

struct Row {
    std::int64_t amount;
    const char* text;
};

// Takes a std::function so that a static function and a lambda both fit. EXPECT_EQ lets the later
// rows run after a mismatch.
void ExpectTable(const char* name, const std::function<std::string(std::int64_t)>& format,
                 std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_EQ(format(row.amount), row.text) << name << "(" << row.amount << ")";
}

TEST(UtilFormating, WritesAmountsAsSpecifiedIncludingTheOddCases) {
    ExpectTable("GetMoneyString", UtilFormating::GetMoneyString,
                {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1'234'567, "1,234,567"}});
    // Up to two decimals, trailing zeros dropped. 1235 and 1245 both give 1.24K, as a tie goes to
    // the even digit. The unit is picked before rounding, so 999,999 reads 1000K.
    ExpectTable("GetShortMoneyString", UtilFormating::GetShortMoneyString,
                {{999, "999"},
                 {1000, "1K"},
                 {1500, "1.5K"},
                 {1234, "1.23K"},
                 {1235, "1.24K"},
                 {1245, "1.24K"},
                 {9999, "10K"},
                 {999'999, "1000K"},
                 {1'000'000, "1M"},
                 {1'204'000, "1.2M"},
                 {10'000'000, "10M"},
                 {2'345'678, "2.35M"}});
    // Whole units rounded up: 1001 is already 2K.
    ExpectTable("GetShortString", UtilFormating::GetShortString,
                {{999, "999"}, {1000, "1K"}, {1001, "2K"}, {999'999, "1000K"}, {1'000'001, "2M"}});
    // Units start at 100,000, and a half goes up. Rounding can lift the unit here: 999,500 reads
    // 1M. Past billions the suffix is dropped.
    ExpectTable("GetShortThousandsMoneyString",
                [](std::int64_t a) { return UtilFormating::GetShortThousandsMoneyString(a); },
                {{99'999, "99999"},
                 {100'000, "100K"},
                 {150'499, "150K"},
                 {150'500, "151K"},
                 {999'500, "1M"},
                 {12'345'678, "12M"},
                 {1'500'000'000, "2B"},
                 {1'500'000'000'000, "2"}});
    // Three decimals below ten units, one from ten on: 1234 gives 1.234K, 12,345 gives 12.3K.
    // 12,960 rounds to 13.0 and loses the zero.
    ExpectTable("GetShortMoneyStringRec", [](std::int64_t a) { return UtilFormating::GetShortMoneyStringRec(a); },
                {{999, "999"},
                 {5000, "5K"},
                 {1250, "1.25K"},
                 {1050, "1.05K"},
                 {1001, "1.001K"},
                 {1234, "1.234K"},
                 {12'340, "12.3K"},
                 {12'345, "12.3K"},
                 {12'350, "12.4K"},
                 {12'960, "13K"},
                 {999'999, "1000K"},
                 {1'234'567, "1.235M"},
                 {1'200'000, "1.2M"},
                 {2'500'000'000, "2.5B"},
                 {7'000'000'000'000, "7T"},
                 {INT64_MAX, "9.223"}});
    EXPECT_EQ(UtilFormating::GetThreeAfterDot(0.5f), "0.500");
}

TEST(UtilFormating, OnlyTheTwoDecimalFormUsesTheDevicesSeparator) {
    Culture::SetCurrent(Language::Ru);
    EXPECT_EQ(UtilFormating::GetShortMoneyString(1500), "1,5K");
    EXPECT_EQ(UtilFormating::GetShortMoneyStringRec(1500), "1.5K");
    EXPECT_EQ(UtilFormating::GetThreeAfterDot(1.25f), "1.250");
}

}  // namespace
}  // namespace sr
