/*
 * Checks the number, text and table helpers behind the developer menu, none of which needs a
 * scene.
 */
#include "ui/dev/developer_menu.h"

#include <limits>

#include <gtest/gtest.h>

#include "ui/dev/calc_drop_menu.h"

namespace sr::testing {

namespace {

TEST(DeveloperMenuIds, KeepEveryDigitOfALargeIdAndIgnoreBadText) {
    // 16777217 is 2^24 + 1, which a float rounds to 16777216. The next value, 2^53 + 1, does the
    // same to a double.
    EXPECT_EQ(DeveloperMenu::ParseId("16777217"), 16777217) << "a float would name another player";
    EXPECT_EQ(DeveloperMenu::ParseId("9007199254740993"), 9007199254740993);
    // The whole text must be digits that fit the type; the last entry is too large for 64 bits.
    for (const char* bad : {"", "12a", "1.5", " 7", "99999999999999999999"})
        EXPECT_FALSE(DeveloperMenu::ParseId(bad).has_value()) << bad;
}

TEST(DeveloperMenuCoins, TakingCoinsAwayNeverWrapsIntoAGift) {
    // Amounts beyond 32 bits stop at -kMax. Cutting the largest 64-bit value down to 32 bits would
    // give -1, and its negation would add a coin.
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    for (auto [coins, value] : {std::pair<std::int64_t, std::int32_t>{5000, -5000},
                                {0, 0},
                                {-10, 0},
                                {std::int64_t{3} << 31, -kMax},
                                {std::numeric_limits<std::int64_t>::max(), -kMax}})
        EXPECT_EQ(DeveloperMenu::RemovalOf(coins), value) << coins;
}

TEST(DeveloperMenuDrops, ShowTheCalculatorAsOneValueALine) {
    EXPECT_EQ(CalcDropMenu::AsLines(R"({"a":1,"b":2})"), "\"a\":1\n\"b\":2");
    // Inner braces are dropped as well, so a nested value follows its key on the same line.
    EXPECT_EQ(CalcDropMenu::AsLines(R"({"coin":0.5,"attack":{"x":1}})"), "\"coin\":0.5\n\"attack\":\"x\":1");
}

TEST(DeveloperMenuCheats, OfferEveryCheatOnceByItsButton) {
    const auto& cheats = DeveloperMenu::Cheats();
    EXPECT_EQ(cheats.size(), 38u);
    // Compares each pair once by its text, as the names are C strings and equal text may sit at
    // different addresses.
    for (std::size_t i = 0; i < cheats.size(); ++i)
        for (std::size_t j = i + 1; j < cheats.size(); ++j) EXPECT_STRNE(cheats[i].button, cheats[j].button);
}

}  // namespace

}  // namespace sr::testing
