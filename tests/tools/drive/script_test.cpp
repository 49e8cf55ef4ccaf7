/*
 * Checks how a journey script's text becomes numbered lines of words, and how the words of a play
 * command become a PlayGoal. ParseScript and SplitWords handle blanks, quotes, escapes and
 * comments; ParsePlay then works on words that are already split. Bad input is expected as a
 * std::runtime_error, and for a script its message names the line.
 */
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
        // Reached only if nothing was thrown. A plain EXPECT_THROW could not look at the message.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("line 2"));
    }
    // Quotes with nothing between them still make a word, so an empty argument keeps its place.
    EXPECT_THAT(SplitWords("\"\" x", nullptr), ElementsAre("", "x"));
}

TEST(JourneyScript, ReadsWhereATappingPlayerPlaysTo) {
    using Kind = PlayGoal::Kind;
    struct Case {
        std::vector<std::string> words;
        Kind kind;
        int rooms;
        double hours;
    };
    // A 0 in rooms or hours means that the words did not give it.
    const Case good[] = {{{"room", "3"}, Kind::Room, 3, 0},
                         {{"room", "3", "hours", "2"}, Kind::Room, 3, 2},
                         {{"rooms", "hours", "0.5"}, Kind::Rooms, 0, 0.5},
                         {{"promotion"}, Kind::Promotion, 0, 0},
                         {{"tournament", "hours", "4"}, Kind::Tournament, 0, 4},
                         {{"all", "hours", "2"}, Kind::All, 0, 2}};
    for (const auto& c : good) {
        const PlayGoal goal = ParsePlay(c.words);
        EXPECT_EQ(goal.kind, c.kind) << c.words[0];
        EXPECT_EQ(goal.rooms, c.rooms) << c.words[0];
        EXPECT_DOUBLE_EQ(goal.hours, c.hours) << c.words[0];
    }
    // A goal that can never be met, or a clock that never moves or runs backwards, is told before the play starts.
    const std::vector<std::string> bad[] = {{},
                                            {"room"},
                                            {"room", "0"},
                                            {"room", "2.5"},
                                            {"room", "x"},
                                            {"everything"},
                                            {"all", "hours"},
                                            {"all", "hours", "0"},
                                            {"all", "hours", "-3"},
                                            {"all", "hours", "nan"},
                                            {"all", "hours", "1000"},
                                            {"all", "minutes", "5"},
                                            {"promotion", "extra"}};
    // The list is printed whole because the first case is empty and has no words[0]. "nan" needs
    // its own case, since every ordered comparison with it is false and a plain "hours <= 0" would
    // let it through.
    for (const auto& words : bad) EXPECT_THROW(ParsePlay(words), std::runtime_error) << testing::PrintToString(words);
}

}  // namespace
}  // namespace sr::drive
