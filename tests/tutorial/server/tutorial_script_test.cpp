/*
 * Plays the server side of the tutorial on a new player, using the real content tables and a fixed
 * random seed. A round asks ScriptedSpin for a drop row, hands that row to Spin, claims it with
 * AcquireSpin and then calls AfterClaim, which moves the step on unless a raid is still to be
 * played; in that case AfterRaid moves it. All of these calls work on one PlayerState whose
 * tutorial field names the current step, so leaving one out or changing their order leaves the
 * step where it was. The later tests set that field directly to start in the middle of the script.
 */
#include <gtest/gtest.h>

#include "server/content_document.h"
#include "server/rules/profiles.h"
#include "server/rules/spin.h"
#include "server/rules/tutorial.h"
#include "server/rules/upgrades.h"

namespace sr::server {
namespace {

// Each call that needs a time gets this one instant, so no result depends on the wall clock.
const TimePoint kNow = FromUnixMs(1'800'000'000'000);

class TutorialScriptTest : public ::testing::Test {
protected:
    void SetUp() override { state = NewPlayer("new", project, kNow); }

    // Spins once as the tutorial scripts it and claims the spin; a raid is reported back at once.
    std::pair<SlotType, int> SpinAndClaim() {
        const auto row = tutorial::ScriptedSpin(state, drops);
        EXPECT_TRUE(row.has_value()) << state.tutorial;
        // Without a row the round ends with {None, 0}, which matches no expected pair, instead of
        // dereferencing an empty optional below.
        if (!row) return {SlotType::None, 0};
        tutorial::CoverSpin(state, 1);
        // Spin returns the row it used. Equality with the row passed in shows that the script's
        // choice was kept and not replaced by a random draw.
        EXPECT_EQ(Spin(state, project, drops, 1, random, kNow, row), row);
        const auto claim = AcquireSpin(state, drops, kNow);
        EXPECT_TRUE(claim.has_value());
        tutorial::AfterClaim(state, project, random, kNow);
        const SlotType type = drops.Row(static_cast<std::size_t>(*row)).resultType;
        // After a claim of one of these three types the step still stands; AfterRaid returns true
        // when the reported type fits the step and moves it on.
        if (type == SlotType::Attack || type == SlotType::Robbery || type == SlotType::Event) {
            EXPECT_TRUE(tutorial::AfterRaid(state, project, type)) << state.tutorial;
        }
        return {type, drops.Row(static_cast<std::size_t>(*row)).countSlots};
    }

    // Members are initialised in the order of their declaration: project is read from content and
    // drops is built from project, so these three lines must keep their order.
    ContentDocument content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    const nlohmann::ordered_json& project = content.Project();
    DropTable drops = DropTable::FromProject(project);
    SeededRandom random{3};
    PlayerState state;
};

// The table is walked as a chain. SpinAndClaim on "CoinEarning" must yield three Coin slots and
// leave the state at "ServerSpin1", which the next pass then asserts before it spins.
TEST_F(TutorialScriptTest, TheMainTutorialScriptsEachSpinAndMovesOnWhenItIsDone) {
    struct Expected {
        const char* step;
        SlotType type;
        int count;
    };
    const Expected steps[] = {
        {"CoinEarning", SlotType::Coin, 3},      {"ServerSpin1", SlotType::Coin, 2},
        {"ShieldEarning", SlotType::Shield, 3},  {"ServerSpin2", SlotType::Coin, 2},
        {"Revenge", SlotType::Attack, 3},        {"ServerSpin3", SlotType::Coin, 2},
        {"RobberyTarget", SlotType::Robbery, 3}, {"ServerSpin4", SlotType::CoinPack, 3},
        {"YouAttacked", SlotType::Coin, 3},      {"Energy", SlotType::Energy, 3},
        {"Autoroll", SlotType::Coin, 2},         {"ServerSpin5", SlotType::Coin, 2},
        {"MaxBet", SlotType::CoinPack, 3},
    };
    for (const Expected& e : steps) {
        // A wrong step stops the test here, since the remaining rows would only repeat the same
        // failure.
        ASSERT_EQ(state.tutorial, e.step);
        EXPECT_TRUE(state.inMainTutorial) << e.step;
        EXPECT_EQ(SpinAndClaim(), std::make_pair(e.type, e.count)) << e.step;
    }
    EXPECT_EQ(state.tutorial, "MainFinal");
    EXPECT_FALSE(state.inMainTutorial);
    // The race tutorial is still to come, so the player stays in the tutorial through free play.
    EXPECT_TRUE(state.inTutorial);
    // "MainFinal" has no row of its own, so an empty result leaves the next spin unscripted.
    EXPECT_FALSE(tutorial::ScriptedSpin(state, drops).has_value());
}

TEST_F(TutorialScriptTest, AnUnclaimedSpinOrAnUnreportedRaidIsScriptedAgain) {
    state.tutorial = "RobberyTarget";
    const auto row = tutorial::ScriptedSpin(state, drops);
    // Spin yields an optional row, so this asks only whether a row came back; row 0 would pass
    // too.
    ASSERT_TRUE(Spin(state, project, drops, 1, random, kNow, row));
    EXPECT_EQ(state.tutorial, "RobberyTarget");  // a spin request never moves the step
    ASSERT_TRUE(AcquireSpin(state, drops, kNow));
    tutorial::AfterClaim(state, project, random, kNow);
    EXPECT_EQ(state.tutorial, "RobberyTarget");  // the robbery itself is still to come
    // The claim has gone through but the step has not moved, so the script offers the very same
    // row again.
    EXPECT_EQ(tutorial::ScriptedSpin(state, drops), row);
    // A raid of the wrong type is refused and leaves the step alone, which is why the matching
    // Robbery on the next line can still complete it.
    EXPECT_FALSE(tutorial::AfterRaid(state, project, SlotType::Attack));
    EXPECT_TRUE(tutorial::AfterRaid(state, project, SlotType::Robbery));
    EXPECT_EQ(state.tutorial, "ServerSpin4");
}

TEST_F(TutorialScriptTest, TheRaidsOfTheRaidStepsCanAlwaysBeFinished) {
    for (const char* step : {"Revenge", "RobberyTarget", "Event"}) {
        // The state carries over from one pass to the next, so the step and the room are set anew
        // each time. AfterClaim and AfterRaid are not called here, as only the raid itself is
        // under test.
        state.tutorial = step;
        state.ship.currentRoom = 1;
        const auto row = tutorial::ScriptedSpin(state, drops);
        ASSERT_TRUE(Spin(state, project, drops, 1, random, kNow, row));
        const auto claim = AcquireSpin(state, drops, kNow);
        ASSERT_TRUE(claim);
        auto raid = StartRaid(state, *claim, project, random, kNow);
        ASSERT_TRUE(raid) << step;
        // ScriptRaid may change the raid in hand, and the copy kept under features["raid"] has to
        // change with it; the next line compares the two.
        tutorial::ScriptRaid(state, &raid);
        EXPECT_EQ(PendingRaidFromJson(state.features["raid"]), raid);
        EXPECT_FALSE(raid->defended);
        for (auto attempt : raid->steps) EXPECT_GT(attempt, 0);
        if (raid->kind == SlotType::Event) {
            EXPECT_EQ(raid->event, 5);  // a hole
        } else {
            EXPECT_GT(raid->prize, 0) << step;
        }
    }
}

TEST_F(TutorialScriptTest, TheSpinBeforeTheAttackOnThePlayerDamagesTheFirstPieceAndCoversItsRepair) {
    // The scripted attack takes a level from the first piece, so that piece must have been built
    // before.
    ASSERT_TRUE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    // With the purse emptied, the repair further down can be paid only from what the spin and
    // AfterClaim bring in.
    state.money = 0;
    state.shields = 1;
    state.tutorial = "ServerSpin4";
    const auto row = tutorial::ScriptedSpin(state, drops);
    ASSERT_TRUE(Spin(state, project, drops, 1, random, kNow, row));
    ASSERT_TRUE(AcquireSpin(state, drops, kNow));
    // Money and level are noted between the claim and AfterClaim, so that any difference seen
    // later comes from the script and not from the spin's own prize.
    const std::int64_t paid = state.money;
    const int built = state.ship.pieces[0].level;
    EXPECT_TRUE(tutorial::AfterClaim(state, project, random, kNow).shipChanged);
    EXPECT_EQ(state.tutorial, "YouAttacked");
    EXPECT_TRUE(state.ship.pieces[0].damaged);
    EXPECT_EQ(state.ship.pieces[0].level, built - 1) << "the scripted attack costs a level as a real one does";
    EXPECT_EQ(state.shields, 1);  // no shield stops the scripted attack
    // The default of -1 keeps a news entry without a type from passing as type 0.
    EXPECT_EQ(state.features["news"].front().value("type", -1), 0);
    EXPECT_GE(state.money, paid);
    // The repair is affordable, and asking again for the revenge damage changes nothing more.
    EXPECT_TRUE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    EXPECT_FALSE(state.ship.pieces[0].damaged);
    EXPECT_EQ(state.ship.pieces[0].level, built) << "and the repair gives back that level only";
    EXPECT_TRUE(tutorial::RevengeStep(state, project));
    EXPECT_FALSE(tutorial::RevengeStep(state, project));
}

TEST_F(TutorialScriptTest, TheRaceTutorialOpensAtTheRoomThatUnlocksTheRace) {
    state.tutorial = "MainFinal";
    state.inMainTutorial = false;
    // Below the activating room even the engine's repair does not open the race tutorial.
    EXPECT_FALSE(tutorial::AfterUpgrade(state, project, true));
    state.ship.currentRoom = project.value("sailraceTutorActivation", 1);
    // At that room the room's pieces leave the step alone, so the room's window and prize chest can lead to the
    // engine; its repair moves on, as does any upgrade once the player's repair is recorded as done.
    struct Case {
        bool engine;
        const char* prefs;
        bool advances;
    };
    for (const Case& c : {Case{false, "{}", false}, Case{false, R"({"FixEngineKey":"0"})", false},
                          Case{false, R"({"FixEngineKey":"1"})", true}, Case{true, "{}", true}}) {
        // Each case works on a copy, because a case that advances would change the step for those
        // after it. The original stays at "MainFinal" for the real upgrade below.
        PlayerState copy = state;
        copy.prefs = c.prefs;
        EXPECT_EQ(tutorial::AfterUpgrade(copy, project, c.engine), c.advances) << c.engine << " " << c.prefs;
    }
    EXPECT_TRUE(tutorial::AfterUpgrade(state, project, true));
    EXPECT_EQ(state.tutorial, "Sailrace");
    for (const char* step : {"Sailrace", "Fuel", "Event"}) {
        ASSERT_EQ(state.tutorial, step);
        // The slot types are not compared here; SpinAndClaim reports a raid where one comes up, so
        // the next assertion finds the following step.
        SpinAndClaim();
    }
    EXPECT_EQ(state.tutorial, "Final");
    EXPECT_FALSE(state.inTutorial);
    EXPECT_FALSE(tutorial::ScriptedSpin(state, drops).has_value());
}

}  // namespace
}  // namespace sr::server
