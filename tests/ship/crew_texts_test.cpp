// Every line the crew or a dialogue can put on screen has its text in both languages: a missing one would show the
// localization's missing-key marker in a bubble.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "base/random.h"
#include "scenes/ship/cut_scene_script.h"
#include "ship/crew_lines.h"

namespace sr {
namespace {

using Texts = std::map<std::string, std::pair<std::string, std::string>>;

Texts ReadTexts() {
    Texts texts;
    for (const auto& entry : std::filesystem::directory_iterator(SAILRACE_TEXTS_DIR)) {
        if (entry.path().extension() != ".tsv") continue;
        std::ifstream in(entry.path());
        std::string row;
        while (std::getline(in, row)) {
            const auto a = row.find('\t');
            const auto b = a == std::string::npos ? a : row.find('\t', a + 1);
            if (b == std::string::npos) continue;
            texts[row.substr(0, a)] = {row.substr(a + 1, b - a - 1), row.substr(b + 1)};
        }
    }
    return texts;
}

// The keys of the reminders the choice gives out, each with only its own reason to speak (room 4 opens the wheel's).
std::set<std::string> ReminderKeys() {
    std::vector<CrewSituation> cases(11);
    cases[0].upgradeEngine = true;
    cases[1].sailraceFinishAlert = true;
    cases[2].tournamentFinishAlert = true;
    cases[3].sailraceQuestComplete = true;
    cases[4].bonusWheelRemind = true;
    cases[5].longGrading = true;
    cases[6].longStarProgress = true;
    cases[7].feed = {true, false, false};
    cases[8].feed = {false, true, false};
    cases[9].feed = {false, false, true};
    cases[10].prize = true;
    std::set<std::string> keys;
    SeededRandom random(1);
    for (CrewSituation& s : cases) {
        s.currentRoom = 4;
        for (const auto& [cabin, line] : ChooseCrewLines(s, {}, random)) {
            if (line.type != "PlotPhrase" && !line.textKey.empty()) keys.insert(line.textKey);
        }
    }
    return keys;
}

TEST(CrewTexts, EveryLineOfTheCrewAndOfTheDialoguesReadsInBothLanguages) {
    const Texts texts = ReadTexts();
    std::set<std::string> keys = ReminderKeys();
    // The reminders found: engine, race, tournament, quest, wheel, two nudges and three pets.
    EXPECT_EQ(keys.size(), 10u);
    for (int cabin = 0; cabin < crew::kCabins; ++cabin) {
        keys.insert(crew::AttackedKey(cabin));
        for (const auto& [key, member] : crew::OpenPlotLines(cabin)) keys.insert(key);
    }
    std::map<int, int> perCabin;
    for (const CrewPhraseAsset& phrase : crew::RandomPhrases()) {
        keys.insert(phrase.key);
        ++perCabin[phrase.cabin];
    }
    for (const CutScene& scene : ShipCutScenes()) {
        for (const CutScenePhrase& phrase : scene.phrases) {
            keys.insert(phrase.textKey);
            for (const auto& npc : phrase.npcs) keys.insert(npc.nameKey);
        }
    }
    for (const std::string& key : keys) {
        const auto found = texts.find(key);
        ASSERT_NE(found, texts.end()) << key;
        EXPECT_FALSE(found->second.first.empty()) << key;
        EXPECT_FALSE(found->second.second.empty()) << key;
    }
    // Every member has more than one line of idle talk of his own.
    ASSERT_EQ(perCabin.size(), std::size_t(crew::kCabins));
    for (const auto& [cabin, count] : perCabin) EXPECT_GE(count, 2) << cabin;
}

TEST(CrewTexts, AMemberTalksIdlyWithEveryLineOfHisOwnAndNoOtherCabins) {
    std::map<int, std::set<std::string>> said;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SeededRandom random(seed);
        CrewSituation s;
        s.currentRoom = 1;
        for (const auto& [cabin, line] : ChooseCrewLines(s, crew::RandomPhrases(), random)) {
            said[cabin].insert(line.textKey);
        }
    }
    for (int cabin : {0, 1}) {
        std::set<std::string> own;
        for (const auto& phrase : crew::RandomPhrases()) {
            if (phrase.cabin == cabin) own.insert(phrase.key);
        }
        EXPECT_EQ(said[cabin], own) << cabin;
    }
}

}  // namespace
}  // namespace sr
