/*
 * Checks text formatting against tables of patterns and expected results, in English and Russian.
 * The tables cover placeholders, number formats and alignment, and show that a pattern with
 * mistakes yields text instead of failing. Decimal rounding and dates have tests of their own,
 * because their rules differ from those for plain numbers.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include "base/clock.h"

namespace sr {
namespace {

struct Case {
    std::string_view pattern;
    std::string expected;
};

TEST(Format, PlaceholdersNumbersAndBracesInEnglish) {
    const Culture& en = Culture::For(Language::En);
    // The index in a pattern picks from the argument list in the loop below: 0 is 3, 4 is 2.5, 7
    // is the decimal 1234.5, 9 is an empty optional text and 11 is 0. A positive width aligns
    // right and a negative one left. Under # a zero prints nothing, so the last row ends in a
    // space.
    const std::vector<Case> cases = {
        {"{0} of {1}", "3 of 7"},
        {"{{0}} is {0}", "{0} is 3"},
        {"}}{{", "}{"},
        {"{1}{0}{1}", "737"},
        {"[{0,4}|{0,-4}]", "[   3|3   ]"},
        {"{0:00}:{1:00}", "03:07"},
        {"{2:n0}", "1,234,567"},
        {"{3:n0}", "-1,234,568"},  // -1234567.5: a tie goes away from zero
        {"{4:n0}", "3"},           // 2.5
        {"{4:F0} {4:N2} {4:0.0#}", "3 2.50 2.5"},
        {"{5:N2}", "0.13"},  // 0.125 is exact in binary, so a true tie
        {"{6:n0}", "9,223,372,036,854,775,807"},
        {"{7:n2} {7}", "1,234.50 1234.5"},
        {"{0:D3} {0:X2} {8}", "003 03 True"},
        {"{9}|{10}", "|text"},
        {"{0:#} {11:#}", "3 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatIn(en, c.pattern, 3, 7, 1234567, -1234567.5, 2.5, 0.125, INT64_MAX, Decimal{12345, 1}, true,
                           OptionalText(), "text", 0),
                  c.expected)
            << c.pattern;
    }
}

TEST(Format, AMalformedOrMissingPlaceholderStaysAsWritten) {
    const Culture& en = Culture::For(Language::En);
    const std::vector<Case> cases = {
        {"{2}", "{2}"},                  // past the last argument
        {"{x} {0}", "{x} 5.5"},          // not a number
        {"{0", "{0"},                    // never closed
        {"{ 0}", "{ 0}"},                // no index
        {"{0,x}", "{0,x}"},              // bad width
        {"{0:D2}", "{0:D2}"},            // an integer format for a fraction
        {"{0:n0} {0:n}", "6 5.50"},      // surplus arguments ignored
        {"a } b { c", "a } b { c"},      // lone braces
        {"{0:Q} {0:n0", "{0:Q} {0:n0"},  // unknown format, unclosed
    };
    // Index 0 is 5.5 and index 1 the surplus text, so {2} is the first index without an argument.
    for (const auto& c : cases) EXPECT_EQ(FormatIn(en, c.pattern, 5.5, "surplus"), c.expected) << c.pattern;
}

TEST(Format, RussianSeparatorsAndText) {
    const Culture& ru = Culture::For(Language::Ru);
    // Russian groups digits with a no-break space, which looks like an ordinary space in a failure
    // message.
    EXPECT_EQ(FormatIn(ru, "{0:n0}", 1234567), "1\u00a0234\u00a0567");
    EXPECT_EQ(FormatIn(ru, "{0:N2} {0}", 2.75), "2,75 2,75");
    EXPECT_EQ(FormatIn(ru, "Привет, {0}! {1:00}", "Мир", 5), "Привет, Мир! 05");
    // The two letters take four bytes in UTF-8; counting bytes would pad with one space instead of
    // three.
    EXPECT_EQ(FormatIn(ru, "[{0,5}]", "ёж"), "[   ёж]");  // width counts letters, not bytes
}

// A tie goes to the even digit: 2.345 becomes 2.34 and 2.355 becomes 2.36. The plain numbers above
// round ties away from zero, as 0.125 to 0.13. Decimals hold such values exactly, which binary
// fractions cannot.
TEST(Format, DecimalsRoundHalfToEvenExactly) {
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"2.345", "2.34"}, {"2.355", "2.36"}, {"-2.345", "-2.34"}, {"0.005", "0"}, {"0.015", "0.02"}, {"7", "7"}};
    for (const auto& [text, expected] : cases) {
        const auto d = Decimal::Parse(text);
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(FormatIn(Culture::For(Language::En), "{0}", d->RoundedHalfEven(2)), expected) << text;
    }
    EXPECT_FALSE(Decimal::Parse("1.2.3"));
    EXPECT_FALSE(Decimal::Parse("99999999999999999999"));
    // Equality goes by value, not by the number of digits written.
    EXPECT_EQ(*Decimal::Parse("1.50"), *Decimal::Parse("1.5"));
}

TEST(Format, DatesWithMonthNames) {
    const std::int64_t ticks = FromCivil({2025, 12, 18, 2, 3, 9});
    EXPECT_EQ(FormatDate(Culture::For(Language::En), ticks, "dd MMMM, (HH:mm)"), "18 December, (02:03)");
    EXPECT_EQ(FormatDate(Culture::For(Language::Ru), ticks, "dd MMMM, (HH:mm)"), "18 декабря, (02:03)");
    // Without a day the month takes its nominative form, unlike the line above. Quoted text is
    // copied as it stands.
    EXPECT_EQ(FormatDate(Culture::For(Language::Ru), ticks, "MMMM yyyy 'г.'"), "декабрь 2025 г.");
}

}  // namespace
}  // namespace sr
