/*
 * Checks the UTF-8 helpers, trimming, letter case and the choice of language on plain strings,
 * with malformed bytes and non-Latin letters among the inputs.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(Text, DecodesEncodesAndCountsCodePoints) {
    const std::string mixed = "Añ ёж 🚢";
    // Counted in code points, not bytes: A, ñ, space, ё, ж, space and the ship make 7.
    EXPECT_EQ(Utf8Length(mixed), 7U);
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(mixed)), mixed);
    EXPECT_EQ(Utf8Prefix(mixed, 4), "Añ ё");
    // Truncated, overlong and surrogate sequences each become one replacement character.
    EXPECT_EQ(DecodeUtf8("a\xD0"), (std::u32string{U'a', kReplacementCharacter}));
    // An overlong form yields one replacement for each of its two bytes.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{kReplacementCharacter, kReplacementCharacter}));
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80").front(), kReplacementCharacter);
    EXPECT_FALSE(IsValidUtf8("ok\xFF"));
    EXPECT_TRUE(IsValidUtf8(mixed));
}

TEST(Text, TrimsUnicodeSpaceAndUpperCasesCyrillic) {
    EXPECT_EQ(Trim("\u00a0\t Привет \u3000\n"), "Привет");
    EXPECT_EQ(Trim(" \u2003 "), "");
    // The ß is left as it is, so the letter count does not change.
    EXPECT_EQ(ToUpper("ёжик straße"), "ЁЖИК STRAßE");
    EXPECT_EQ(ToLower("ЁЖИК Ў"), "ёжик ў");
    const std::vector<std::pair<std::string, std::string>> firsts = {
        {"a", "A"}, {"ab", "Ab"}, {"ёлка", "Ёлка"}, {"я", "Я"}, {"éclair", "Éclair"}, {"", ""}, {"1x", "1x"}};
    for (const auto& [in, out] : firsts) EXPECT_EQ(FirstLetterToUpper(in), out) << in;
    // An absent text stays absent and an empty one stays empty; the two are not merged.
    EXPECT_EQ(FirstLetterToUpperOrNone(OptionalText()), std::nullopt);
    EXPECT_EQ(FirstLetterToUpperOrNone(OptionalText("")), OptionalText(""));
}

TEST(Text, SystemLanguagesMapToTheShippedOnes) {
    // The language code has to match as a whole: "ru" and "ru_RU.UTF-8" give Russian, but "rus"
    // falls to English like other unlisted codes.
    const std::vector<std::pair<std::string_view, Language>> cases = {
        {"ru_RU.UTF-8", Language::Ru}, {"uk_UA", Language::Ru}, {"be-BY", Language::Ru}, {"ru", Language::Ru},
        {"en_GB.UTF-8", Language::En}, {"de", Language::En},    {"C", Language::En},     {"rus", Language::En}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageForLocale(locale), language) << locale;
    EXPECT_EQ(Culture::For(Language::Ru).decimalSeparator, ",");
    // Months count from 1, so 5 is May.
    EXPECT_EQ(Culture::For(Language::En).MonthName(5), "May");
}

}  // namespace
}  // namespace sr
