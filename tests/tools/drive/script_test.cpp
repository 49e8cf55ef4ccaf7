#include "drive/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr::drive {
namespace {

using testing::ElementsAre;

TEST(JourneyScript, SplitsWordsKeepsQuotedBlanksAndDropsComments) {
    const auto lines = ParseScript(
        "# opening\n"
        "\n"
        "tap Main/SpinButton   # the big green one\n"
        "expect Title \"Deckhand's Pack # 1\"\n"
        "type \"say \\\"hi\\\"\"\r\n"
        "   wait 0.5");
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_THAT(lines[0].words, ElementsAre("tap", "Main/SpinButton"));
    EXPECT_THAT(lines[1].words, ElementsAre("expect", "Title", "Deckhand's Pack # 1"));
    EXPECT_THAT(lines[2].words, ElementsAre("type", "say \"hi\""));
    EXPECT_EQ(lines[3].number, 6);
    EXPECT_THAT(lines[3].words, ElementsAre("wait", "0.5"));
}

TEST(JourneyScript, AnUnclosedQuoteNamesItsLine) {
    try {
        ParseScript("wait 1\nexpect Title \"open");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("line 2"));
    }
    EXPECT_THAT(SplitWords("\"\" x", nullptr), ElementsAre("", "x"));
}

}  // namespace
}  // namespace sr::drive
