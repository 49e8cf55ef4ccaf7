/*
 * Checks the rules of a tournament on the game's own content, without a server: when one opens for
 * a player, how spins and raids earn its coins, how reached steps are paid and what its end
 * brings. The state lives in the player's features, where UpdateTournament starts or replaces a
 * run and CurrentTournament reads it back, empty if there is none to show. Time is passed in, so a
 * test can leap ahead by weeks. Prizes and thresholds are mostly read from the content instead of
 * being written into the tests.
 */
#include "server/rules/tournament.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "server/content_document.h"
#include "server/rules/profiles.h"
#include "server/rules/raids.h"

namespace sr::server::test {
namespace {

const TimePoint kNow = FromUnixMs(1'800'000'000'000);
constexpr auto kDay = std::chrono::hours(24);

class TournamentRules : public ::testing::Test {
protected:
    // The order of these members matters: project refers into content, and veteran is made from
    // project, so each must be declared after the one it uses.
    ContentDocument content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    const nlohmann::ordered_json& project = content.Project();
    SeededRandom random{5};
    PlayerState veteran = Player("veteran");

    PlayerState Player(const char* profile) {
        PlayerState state = NewPlayer(profile, project, kNow);
        state.id = 1000;
        return state;
    }
    // Looks the rule up in the first tournament, the one a veteran starts with. An unknown type
    // gives 0.
    std::int64_t RulePrize(const std::string& type) const {
        for (const auto& rule : project["tournaments"][0]["rules"]) {
            if (rule.value("type", std::string()) == type) return rule.value("prize", std::int64_t{0});
        }
        return 0;
    }
    bool Holds(const std::string& chest) const {
        return std::find(veteran.chests.begin(), veteran.chests.end(), chest) != veteran.chests.end();
    }
};

TEST_F(TournamentRules, OpensOnlyFromTheActivationRoomOutsideTheTutorials) {
    // The "new" profile has not reached the activation room, so the update changes nothing and
    // reports false.
    PlayerState beginner = Player("new");
    EXPECT_FALSE(UpdateTournament(beginner, project, kNow));
    EXPECT_FALSE(CurrentTournament(beginner));
    EXPECT_FALSE(beginner.features.value("tournament", false)) << "no tournament coins on the reels";

    ASSERT_TRUE(UpdateTournament(veteran, project, kNow));
    const auto run = CurrentTournament(veteran).value();
    EXPECT_EQ(run.id, project["tournaments"][0]["id"]);
    EXPECT_EQ(run.steps, project["tournamentSteps"][0]["id"]);
    EXPECT_TRUE(veteran.features.value("tournament", false));
    EXPECT_FALSE(UpdateTournament(veteran, project, kNow + kDay)) << "a running tournament goes on";

    // The tournament started above is still the player's; the flag alone makes it unavailable.
    veteran.inTutorial = true;
    EXPECT_FALSE(CurrentTournament(veteran)) << "a tutorial shows no tournament";
}

TEST_F(TournamentRules, CoinsReachAStepThatIsPaidOnceWithItsChest) {
    ASSERT_TRUE(UpdateTournament(veteran, project, kNow));
    const int prize = project["tournaments"][0]["rules"][0].value("prize", 0);
    // The coins needed for the first step.
    const int first = project["tournamentSteps"][0]["steps"][0].value("value", 0);
    ASSERT_GT(prize, 0);
    EXPECT_FALSE(ClaimTournamentStep(veteran, project)) << "nothing reached yet";
    EXPECT_FALSE(AddTournamentCoins(veteran, project, "NoSuchRule", 1));
    while (CurrentTournament(veteran)->coins < first) ASSERT_TRUE(AddTournamentCoins(veteran, project, "TourCoin", 1));

    const auto chest = ClaimTournamentStep(veteran, project);
    ASSERT_TRUE(chest && !chest->empty());
    EXPECT_TRUE(Holds(*chest));
    // Claiming moves the step from 0 to 1. The coins were added only until the first threshold was
    // met, so the second claim finds nothing reached.
    EXPECT_EQ(CurrentTournament(veteran)->step, 1);
    EXPECT_FALSE(ClaimTournamentStep(veteran, project)) << "the next step is not reached";
}

TEST_F(TournamentRules, ASpinEarnsByTheRulesTimesTheBet) {
    ASSERT_TRUE(UpdateTournament(veteran, project, kNow));
    const auto prize = [&](const char* type) { return RulePrize(type); };
    struct Case {
        SlotType type;
        int count;
        int bet;
        std::int64_t gain;
    };
    // A rule pays for three equal symbols: two coins earn nothing, and neither do three energies,
    // which have no rule. The bet multiplies the prize, so TourCoin at bet 2 earns it twice.
    for (const Case& c :
         {Case{SlotType::TourCoin, 3, 2, 2 * prize("TourCoin")}, Case{SlotType::Coin, 3, 1, prize("Coin")},
          Case{SlotType::Coin, 2, 1, 0}, Case{SlotType::Energy, 3, 1, 0}}) {
        // Coins add up over the cases, so each is measured by its difference.
        const auto before = CurrentTournament(veteran)->coins;
        DropRow row;
        row.resultType = c.type;
        row.countSlots = c.count;
        AddSpinTournamentCoins(veteran, project, row, c.bet);
        EXPECT_EQ(CurrentTournament(veteran)->coins - before, c.gain) << SlotName(c.type) << " x" << c.count;
    }
}

TEST_F(TournamentRules, AFinishedRaidEarnsByItsRuleTimesTheBet) {
    ASSERT_TRUE(UpdateTournament(veteran, project, kNow));
    struct Case {
        SlotType kind;
        std::function<std::optional<RaidOutcome>(PlayerState&)> finish;
    };
    // Each kind of raid has its own finishing call, wrapped here into one shape so that the loop
    // can treat them alike.
    const Case cases[] = {
        {SlotType::Attack, [](PlayerState& s) { return FinishAttack(s, 1); }},
        {SlotType::Robbery, [](PlayerState& s) { return FinishRobbery(s); }},
        {SlotType::Event, [&](PlayerState& s) { return FinishEvent(s, false, project, random); }},
    };
    constexpr int kBet = 3;
    // Chance decides whether an attack is defended or a robbery perfect, so several rounds are
    // played and the expected rule is worked out from each raid.
    for (int round = 0; round < 8; ++round) {
        for (const auto& c : cases) {
            const auto raid = StartRaid(veteran, Claim{DropRow{c.kind, c.kind, 3, 100, 1, std::nullopt}, kBet}, project,
                                        random, kNow);
            ASSERT_TRUE(raid);
            const auto outcome = c.finish(veteran);
            ASSERT_TRUE(outcome);
            // Applies to the remaining kind, the event.
            std::string rule = "Bottle";
            if (c.kind == SlotType::Attack) rule = raid->defended ? "AttackShielded" : "AttackSuccess";
            if (c.kind == SlotType::Robbery) {
                // One step worth 0 is enough to lose the perfect rule: steps of 200, 0 and 100
                // count as RobberyPart.
                const bool perfect = std::all_of(raid->steps.begin(), raid->steps.end(), [](auto v) { return v > 0; });
                rule = perfect ? "RobberyPerfect" : "RobberyPart";
            }
            EXPECT_EQ(outcome->tournamentRule, rule);
            ASSERT_GT(RulePrize(rule), 0) << rule << " is a rule of the tournament";
            // Read after the raid is finished, so the gain is that of the next call alone. The
            // outcome carries the rule and the bet as its count, which makes three times the
            // prize.
            const auto before = CurrentTournament(veteran)->coins;
            ASSERT_TRUE(AddTournamentCoins(veteran, project, outcome->tournamentRule, outcome->tournamentCount));
            EXPECT_EQ(CurrentTournament(veteran)->coins - before, kBet * RulePrize(rule)) << rule;
        }
    }
}

TEST_F(TournamentRules, TheEndPaysThePlaceOrTheConsolationAndStartsTheNextTournament) {
    struct Case {
        int place;
        const char* chest;
    };
    const std::string first = project["tournaments"][0]["id"];
    const std::string second = project["tournaments"][1]["id"];
    // Places 10 and 11 stand on either side of the limit: the tenth still gets a chest of its own,
    // named by the tournament's id and the place, and the eleventh the consolation.
    for (const Case& c : {Case{1, ".1"}, Case{10, ".10"}, Case{11, "Consolation"}}) {
        // A fresh player for each case; the one before already holds a chest and has moved on to
        // the second tournament.
        veteran = Player("veteran");
        ASSERT_TRUE(UpdateTournament(veteran, project, kNow));
        ASSERT_TRUE(EndTournament(veteran, project, c.place, random, kNow));
        EXPECT_TRUE(Holds(first + c.chest)) << c.place;
        EXPECT_EQ(CurrentTournament(veteran)->id, second) << "the next one takes over";
        EXPECT_EQ(CurrentTournament(veteran)->coins, 0);
    }
}

TEST_F(TournamentRules, TimeOutEndsItWhereTheStandingsHadThePlayerAndPaysReachedSteps) {
    ASSERT_TRUE(UpdateTournament(veteran, project, kNow));
    // Enough coins for the first step are earned but not claimed, so the end of the tournament has
    // something left to pay.
    const int first = project["tournamentSteps"][0]["steps"][0].value("value", 0);
    while (CurrentTournament(veteran)->coins < first) AddTournamentCoins(veteran, project, "TourCoin", 1);
    const auto money = veteran.money;
    const std::string id = CurrentTournament(veteran)->id;

    // Weeks away: the bots have sailed past the player, the tournament ended once, the next runs from now.
    const TimePoint later = kNow + 30 * kDay;
    // The place has to be asked for before the update, which puts the next tournament in place of
    // this one.
    const int place = TournamentPlace(veteran, later);
    EXPECT_GT(place, 1);
    ASSERT_TRUE(UpdateTournament(veteran, project, later));
    EXPECT_TRUE(Holds(id + "." + std::to_string(place)));
    EXPECT_GT(veteran.money, money) << "the reached step was paid";
    const auto next = CurrentTournament(veteran).value();
    EXPECT_NE(next.id, id);
    // The next run starts at the moment of the update, not where the last one ended, so a long
    // absence is not filled with missed tournaments.
    EXPECT_EQ(next.startMs, UnixMs(later));
    // Counts by part of the name, so a second chest of this tournament would show whatever its
    // ending, the consolation included.
    EXPECT_EQ(std::count_if(veteran.chests.begin(), veteran.chests.end(),
                            [&](const std::string& c) { return c.find(id) != std::string::npos; }),
              1);
}

TEST_F(TournamentRules, ABrokenStoredTournamentIsNoTournament) {
    // A number where the id should be text, and the other fields absent: reading this gives no
    // tournament instead of throwing.
    veteran.features["tour"] = {{"id", 7}};
    EXPECT_FALSE(CurrentTournament(veteran));
    // Here the fields are present with fitting types, yet coins of -3 cannot belong to a real run.
    veteran.features["tour"] = {{"id", "seastar"}, {"steps", "ladderA"}, {"coins", -3},
                                {"step", 0},       {"startMs", 0},       {"endMs", 1}};
    EXPECT_FALSE(CurrentTournament(veteran));
    EXPECT_TRUE(UpdateTournament(veteran, project, kNow)) << "a fresh one replaces it";
    EXPECT_TRUE(CurrentTournament(veteran));
}

}  // namespace
}  // namespace sr::server::test
