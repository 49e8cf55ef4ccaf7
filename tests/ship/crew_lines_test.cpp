/*
 * Checks which cabins speak, and with what line, when ChooseCrewLines is given a situation, a list
 * of idle phrases and a random source. The result maps a cabin to its line, and each test sets
 * just the parts of the situation it is about. Seeds are fixed so that runs repeat, and where the
 * draw may vary the tests check a rule instead of one exact outcome. The last test reads the
 * tables of plot lines and damage keys directly.
 */
#include "ship/crew_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/random.h"

namespace sr {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The key carries the cabin's number, "Random.4" for cabin 4, so a line given to the wrong member
// shows up.
std::vector<CrewPhraseAsset> OneLineEach() {
    std::vector<CrewPhraseAsset> assets;
    for (int cabin = 0; cabin < crew::kCabins; ++cabin) assets.push_back({cabin, "Random." + std::to_string(cabin)});
    return assets;
}

// The map is ordered by cabin, so the list ascends in whatever order the speakers were chosen.
std::vector<int> Speakers(const std::map<int, CrewLine>& lines) {
    std::vector<int> cabins;
    for (const auto& [cabin, line] : lines) cabins.push_back(cabin);
    return cabins;
}

TEST(CrewLines, RemindersAndThePrizeComeFirstWithinTheLimitOfOpenCabins) {
    SeededRandom random(11);
    CrewSituation prize;
    prize.prize = true;
    auto lines = ChooseCrewLines(prize, OneLineEach(), random);
    ASSERT_THAT(Speakers(lines), ElementsAre(0));
    // The prize line has no text key; it names "chest" instead and carries the action that takes
    // the prize.
    EXPECT_EQ(lines[0], (CrewLine{"RandomRewardPhrase", "", "chest", CrewAction::TakePrize, "", false}));

    // Room 1: the captain's engine reminder, and Pantelis in the only free cabin with the grading nudge.
    CrewSituation nudges;
    nudges.currentRoom = 1;
    nudges.upgradeEngine = true;
    nudges.longGrading = true;
    lines = ChooseCrewLines(nudges, OneLineEach(), random);
    ASSERT_THAT(Speakers(lines), ElementsAre(0, 1));
    EXPECT_EQ(lines[0].textKey, "CaptainFeature4");
    EXPECT_EQ(lines[0].reminder, "UpgradeEngine");
    EXPECT_TRUE(lines[1].pantelis);
    EXPECT_EQ(lines[1].textKey, "PantelisEvent3");

    // A reminder tapped in this run is not offered again; the next pet is.
    CrewSituation pets;
    pets.currentRoom = 2;
    // The first and third pets are due and the second is not, so after FeedParrot the choice must
    // pass over the middle one to reach FeedDog.
    pets.feed = {true, false, true};
    lines = ChooseCrewLines(pets, OneLineEach(), random);
    // Pantelis may land in any free cabin, so he is found by his flag and not by a cabin number.
    auto pantelis = std::find_if(lines.begin(), lines.end(), [](const auto& e) { return e.second.pantelis; });
    ASSERT_NE(pantelis, lines.end());
    EXPECT_EQ(pantelis->second.reminder, "FeedParrot");
    pets.reminded = {"FeedParrot"};
    lines = ChooseCrewLines(pets, OneLineEach(), random);
    pantelis = std::find_if(lines.begin(), lines.end(), [](const auto& e) { return e.second.pantelis; });
    ASSERT_NE(pantelis, lines.end());
    EXPECT_EQ(pantelis->second.reminder, "FeedDog");
}

TEST(CrewLines, ADamagedCabinComplainsOnlyWhenTheRepairCanBePaid) {
    SeededRandom random(5);
    CrewSituation s;
    s.currentRoom = 2;
    s.attacked = true;
    auto lines = ChooseCrewLines(s, {}, random);
    // With no idle phrases the map may be empty, which has to be ruled out before begin() is read.
    EXPECT_TRUE(lines.empty() || lines.begin()->second.type != "AttackedPhrase");
    s.repairAffordable = true;
    lines = ChooseCrewLines(s, {}, random);
    // Asserted first because operator[] would otherwise add a default line for cabin 2.
    ASSERT_TRUE(lines.contains(2));
    EXPECT_EQ(lines[2], (CrewLine{"AttackedPhrase", "GustavoEvent1", "fire", CrewAction::Repair, "AttackNPC", false}));
}

TEST(CrewLines, AtMostOnePlotLineAndOwnRandomLinesFillUpToThree) {
    // Repeated over twenty seeds because the speakers are drawn at random, while the limits must
    // hold for every draw.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SeededRandom random(seed);
        CrewSituation s;
        // Room 6 opens the seven cabins 0 to 6, each with an idle line, so the three speakers come
        // from the limit and not from a shortage.
        s.currentRoom = 6;
        const auto lines = ChooseCrewLines(s, OneLineEach(), random);
        ASSERT_EQ(lines.size(), 3u);
        int plots = 0;
        for (const auto& [cabin, line] : lines) {
            EXPECT_LE(cabin, 6);
            if (line.type == "PlotPhrase") {
                ++plots;
                EXPECT_TRUE(line.textKey.starts_with("Milania") || line.textKey == "RickPlot1") << line.textKey;
            } else {
                EXPECT_EQ(line.textKey, "Random." + std::to_string(cabin));
            }
        }
        // Room 6 has plot lines open, so "at most one" comes to exactly one here, and the other
        // two speakers talk idly.
        EXPECT_EQ(plots, 1);
    }
}

TEST(CrewLines, EndsWhenNoFreeMemberHasAnythingToSayOrExists) {
    SeededRandom random(2);
    CrewSituation s;
    s.currentRoom = 12;
    // Only cabin 3 has a line of its own, and room 12 opens no plot: one speaker, and the choice ends.
    auto lines = ChooseCrewLines(s, {{3, "Only"}}, random);
    EXPECT_THAT(lines, ElementsAre(Pair(3, testing::Field(&CrewLine::textKey, "Only"))));
    // Members that are not on board never speak, whatever the room.
    s.currentRoom = 40;
    // Only member 12 is on board. Every cabin has an idle phrase and Pantelis has the grading
    // nudge to give, yet neither absent members nor an unloaded Pantelis may fill the free places.
    s.present.reset();
    s.present.set(12);
    s.pantelisLoaded = false;
    s.longGrading = true;
    lines = ChooseCrewLines(s, OneLineEach(), random);
    EXPECT_THAT(Speakers(lines), ElementsAre(12));
}

TEST(CrewPlotLines, OpenByRoom) {
    using Lines = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(crew::OpenPlotLines(1), Lines{});
    EXPECT_EQ(crew::OpenPlotLines(12), Lines{});
    // Each pair is a text key and the cabin whose member says it. For room 7 the speakers sit in
    // cabins 2, 4 and 6, all below the room itself.
    EXPECT_EQ(crew::OpenPlotLines(7),
              (Lines{{"GustavoPlot3", 2}, {"GustavoPlot4", 2}, {"RickPlot1", 4}, {"BobPlot1", 6}, {"BobPlot2", 6}}));
    EXPECT_EQ(crew::OpenPlotLines(10).size(), 11u);
    EXPECT_EQ(crew::AttackedKey(12), "ThomasEvent1");
    // A cabin past the last one gives an empty key instead of failing.
    EXPECT_EQ(crew::AttackedKey(13), "");
}

}  // namespace
}  // namespace sr
