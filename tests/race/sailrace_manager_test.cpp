/*
 * Drives the race manager the way the client does: protocol messages are raised on the message
 * event, and the results are read from the manager's static state. The held race, its places, bot
 * scores, start flag, end time and final table are checked through new races, repeats, dropped
 * connections and a reloaded configuration. Messages for one race share its id, and that id
 * decides whether scores are drawn again and whether a history is accepted. The last two tests
 * cover time texts and league changes and need no manager.
 */
#include "race/sailrace_manager.h"

#include <gmock/gmock.h>

#include "config/records/m_project.h"
#include "expect_log.h"
#include "protocol/message_ids.h"
#include "race/end_sailrace.h"
#include "race/sailrace_util.h"
#include "race_fixture.h"
#include "session/game_manager.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::Le;
using Velmora::Protocol::League;

class RaceStateTest : public RaceTest {
protected:
    // The base set-up goes first, so the configuration, the manual clock and the seeded random
    // source are in place before the manager is added and gets its first frame.
    void SetUp() override {
        RaceTest::SetUp();
        LiveRoot("Managers").Add<SailraceManager>();
        Frames(1);
    }
    // Scores come in ship order, which lets a test match the first or last one to a known bot. A
    // race must be held, since Data is read without a check.
    static std::vector<int> BotPoints() {
        std::vector<int> points;
        for (const auto& ship : SailraceManager::Data->Ships()) {
            if (ship.Target().Bot()) points.push_back(ship.Target().Profile().Points());
        }
        return points;
    }
    // Negative own points leave the player out. Otherwise the own ship is at index 0 with distance
    // 10, behind the bots at 20, 21 and so on. Bot ids count up from 100, and no ship has a place
    // from the server.
    static Velmora::Protocol::Sailrace Race(std::int64_t id, int ownPoints, int bots = 7) {
        Velmora::Protocol::Sailrace race;
        race.SetId(id);
        race.SetLeague(League::Losers);
        if (ownPoints >= 0) AddShip(race, kOwnId, false, ownPoints, 10);
        for (int i = 0; i < bots; ++i) AddShip(race, 100 + i, true, 0, 20 + i);
        return race;
    }
};

TEST_F(RaceStateTest, BotScoresAreDrawnAroundThePlayersMeanOncePerRace) {
    struct Case {
        int ownPoints;  // -1: no player in the race
        int low;
        int high;
    };
    // Mean 0 and a race of bots alone both draw around 100; a fifth of the mean spreads the scores.
    const Case cases[] = {{0, 79, 119}, {-1, 79, 119}, {5, 3, 5}, {1, 0, 0}, {250, 199, 299}};
    std::int64_t id = 1;
    // Each band runs from the mean less a fifth less one to the mean plus a fifth less one. For
    // 250 the fifth is 50, giving 199 to 299; for 5 it is 1, giving 3 to 5; for 1 it rounds down
    // to 0, so only 0 is left.
    for (const Case& c : cases) {
        // A new id for each case makes the manager draw again; after the loop, id - 1 names the
        // last race.
        Push(Messages::Sailrace, Race(id++, c.ownPoints));
        EXPECT_THAT(BotPoints(), Each(AllOf(Ge(c.low), Le(c.high)))) << "own points " << c.ownPoints;
    }

    const std::vector<int> drawn = BotPoints();
    auto again = Race(id - 1, 250);
    // Added last, so its score is the last entry and can be popped before comparing the rest with
    // the first draw.
    AddShip(again, 999, true, 0, 0);
    Push(Messages::Sailrace, again);
    std::vector<int> kept = BotPoints();
    EXPECT_EQ(kept.back(), 0) << "a bot that joined after the draw has no score";
    kept.pop_back();
    EXPECT_EQ(kept, drawn) << "the same race keeps its scores";

    const JsonParse stored = ParseJson(Preferences::Device().GetText(SailraceManager::SailraceBotPointsKey));
    ASSERT_TRUE(stored.Ok());
    // The stored object holds the race id under "id" and each score under the bot's id as text;
    // "100" is the first bot.
    EXPECT_EQ((*stored.root)["id"], id - 1);
    EXPECT_EQ((*stored.root)["100"], drawn.front());
}

TEST_F(RaceStateTest, PlacesFollowTheServersPlacesAndOtherwiseTheDistance) {
    Velmora::Protocol::Sailrace race;
    race.SetId(5);
    AddShip(race, kOwnId, false, 10, 10, 2);
    AddShip(race, 2, false, 10, 5, 1);   // placed first although behind
    AddShip(race, 3, false, 10, 50, 0);  // unplaced, compared by distance with everyone
    AddShip(race, 4, false, 10, 30, 0);
    Push(Messages::Sailrace, race);
    // The list starts with zeros, so two ships sharing a place would leave a gap that the
    // comparison below shows.
    std::vector<std::int64_t> order(4);
    for (const auto& ship : SailraceManager::Data->Ships()) order[ship.Place() - 1] = SailraceUtil::Id(ship);
    // 3 and 4 outsail both placed ships; between themselves the placed keep their order.
    EXPECT_THAT(order, ElementsAre(3, 4, 2, kOwnId));
    EXPECT_EQ(SailraceManager::Place.Get(), 4);

    // Mixed places make no total order; the sort still gives every ship one place.
    std::vector<Velmora::Protocol::SailraceShip> ships(3);
    // Places put the first ship before the third, distance puts the third (100) before the second
    // (50) and the second before the first (10). Such a cycle breaks the strict weak ordering that
    // std::sort demands of its comparison.
    ships[0].SetPlace(1), ships[0].SetDistance(10);
    ships[1].SetPlace(0), ships[1].SetDistance(50);
    ships[2].SetPlace(2), ships[2].SetDistance(100);
    std::vector<Velmora::Protocol::SailraceShip*> list{&ships[0], &ships[1], &ships[2]};
    SailraceManager::SortByPlace(list);
    EXPECT_THAT(list, ElementsAre(&ships[1], &ships[0], &ships[2]));
}

TEST_F(RaceStateTest, TheFirstMessageOfANewRaceRaisesStartOnceAcrossDrops) {
    std::vector<bool> starts;
    // Only changes are recorded. The second message turns the flag off, and the one after the drop
    // leaves it off, so the list stops at two entries.
    SailraceManager::Start.SubscribeChanges(_scope, [&](bool start) { starts.push_back(start); });
    Push(Messages::Sailrace, Race(40, 10));
    EXPECT_TRUE(SailraceManager::Start.Get());
    EXPECT_TRUE(SailraceManager::CanPlay());
    Push(Messages::Sailrace, Race(40, 10));
    EXPECT_FALSE(SailraceManager::Start.Get());

    Corvex::Client::OnDisconnect.Raise();
    EXPECT_EQ(SailraceManager::Data, nullptr);
    Push(Messages::Sailrace, Race(40, 10));
    EXPECT_FALSE(SailraceManager::Start.Get()) << "the device remembers the race";
    EXPECT_THAT(starts, ElementsAre(true, false));
}

TEST_F(RaceStateTest, AConfigurationLoadedAnewKeepsTheHeldRaceOnItsLeague) {
    Push(Messages::Sailrace, Race(41, 10));
    ASSERT_TRUE(SailraceManager::CanPlay());
    // The same document again: every record is made anew and the old league record is gone.
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(kRaceDocument)));
    ASSERT_NE(SailraceManager::Model, nullptr);
    // The addresses are compared: a pointer kept from before the reload would dangle, so the
    // league has to be looked up again in the new project.
    EXPECT_EQ(SailraceManager::Model, GameModel::Project->League(sr::League::Losers));
    EXPECT_TRUE(SailraceManager::CanPlay());
}

TEST_F(RaceStateTest, TheEndTimeCarriesFiveMinutesAndItsCountdownEndsAtNone) {
    auto race = Race(8, 10);
    race.SetStageOver(60'000);
    Push(Messages::Sailrace, race);
    ASSERT_TRUE(SailraceManager::TimeToEnd);
    // The stage end is given in milliseconds: 60,000 is one minute, and the five added ones make
    // six.
    EXPECT_EQ(*SailraceManager::TimeToEnd - Clock::UtcNow(), Ticks(std::chrono::minutes(6)).count());
    Frames(10);
    EXPECT_EQ(SailraceManager::RxTimeToEnd.Get(), std::chrono::minutes(6));
    // Seven minutes pass the end by one, and the countdown then holds no value instead of a
    // negative one.
    clock->Advance(std::chrono::minutes(7));
    Frames(10);
    EXPECT_EQ(SailraceManager::RxTimeToEnd.Get(), std::nullopt);

    race.SetStageOver(0);
    Push(Messages::Sailrace, race);
    EXPECT_FALSE(SailraceManager::TimeToEnd);
}

TEST_F(RaceStateTest, AnEndPlaceBuildsTheEndOnceFromTheFinishedTableAndAnEmptyControlClearsIt) {
    GameManager::League.Set(League::IronLeague);
    auto race = Race(9, 10);
    // Index 0 is the own ship because Race adds it first. 1000 is the whole length of the Losers
    // league, so the race can no longer be played although it is still held.
    race.Ships().Mutable(0)->SetDistance(1000);  // the own ship has finished
    Push(Messages::Sailrace, race);
    EXPECT_FALSE(SailraceManager::CanPlay());
    ASSERT_NE(SailraceManager::RxHistory.Get(), nullptr);
    // Read before the control arrives, since ending the race clears it; the end table must carry
    // this same score.
    const int botScore = SailraceManager::BotPoints()["100"].get<int>();

    Velmora::Protocol::SailraceControl control;
    control.SetId(9);
    control.SetEndPlace(1);
    Push(Messages::SailraceControl, control);
    const auto end = SailraceManager::End.Get();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Place, 1);
    EXPECT_TRUE(end->IsPromote());
    ASSERT_NE(end->History, nullptr);
    EXPECT_EQ(end->History->Players().Get(0).Id(), kOwnId);
    for (const auto& player : end->History->Players()) {
        if (player.Id() == 100) {
            EXPECT_EQ(player.Profile().Points(), botScore);
        }
    }
    EXPECT_EQ(SailraceManager::Data, nullptr) << "the race is cleaned once it ended";

    // The pointer is compared, not the content: a repeated control must not build a second end.
    Push(Messages::SailraceControl, control);
    EXPECT_EQ(SailraceManager::End.Get(), end) << "an end is shown once";

    // A control with neither race nor end place clears both the shown end and the held control.
    control.SetId(0);
    control.SetEndPlace(0);
    Push(Messages::SailraceControl, control);
    EXPECT_EQ(SailraceManager::End.Get(), nullptr);
    EXPECT_EQ(SailraceManager::ControlData, nullptr);
}

TEST_F(RaceStateTest, AHistoryOfAnotherRaceIsDroppedAndAMalformedMessageChangesNothing) {
    Push(Messages::Sailrace, Race(11, 10));
    // Race 11 is held, so a history with id 12 belongs to another race and must not be shown.
    Velmora::Protocol::SailraceHistory other;
    other.SetId(12);
    Push(Messages::SailraceHistory, other);
    EXPECT_EQ(SailraceManager::RxHistory.Get(), nullptr);

    ExpectLoggedErrors expected({"malformed"});
    const std::string garbage = "\xff\xff\xff";
    for (int id : {Messages::Sailrace, Messages::SailraceControl, Messages::SailraceHistory}) {
        Corvex::Client::OnHandleMessage.Raise(id, Corvex::Bytes(garbage.begin(), garbage.end()));
    }
    // One error is logged per message, and race 11 stays held after all three.
    EXPECT_EQ(expected.Count(), 3);
    ASSERT_NE(SailraceManager::Data, nullptr);
    EXPECT_EQ(SailraceManager::Data->Id(), 11);
}

TEST_F(RaceStateTest, TheTutorialWaitsForAShipAndFuelNeedsAFuelTime) {
    Push(Messages::Sailrace, Race(13, 10));
    EXPECT_FALSE(SailraceManager::TutorialIsActive.Get()) << "no ship has arrived";
    Velmora::Protocol::Ship ship;
    // Room 2 meets the value 2 that the race document gives for sailraceTutorActivation.
    ship.SetCurrentRoom(2);
    SailraceManager::HandleShipChanged(ship);
    EXPECT_TRUE(SailraceManager::TutorialIsActive.Get());
    EXPECT_TRUE(SailraceManager::TutorialIsActiveWithSailrace.Get());

    Velmora::Protocol::SailraceShip fuelled;
    fuelled.SetFuel(31);
    // Fuel is counted in portions of the fuel time, rounded up: 31 at 30 each makes 2. With a fuel
    // time of 0 the count is 0 rather than a division by zero. The next fixture set-up loads the
    // project anew, so the changed value does not last.
    EXPECT_EQ(SailraceUtil::FuelCount(fuelled), 2);
    GameModel::Project->FuelTime = 0;
    EXPECT_EQ(SailraceUtil::FuelCount(fuelled), 0);
}

TEST_F(RaceStateTest, ARaceWithoutLengthShowsNoProgress) {
    auto race = Race(14, 10);
    race.SetLeague(League::IronLeague);  // configured with distance 0
    Push(Messages::Sailrace, race);
    EXPECT_EQ(SailraceUtil::DistanceFraction(SailraceManager::CurrentShip()), 0.0f);
    EXPECT_FALSE(SailraceManager::CanPlay());
    race.SetLeague(League::Losers);
    race.SetId(15);
    Push(Messages::Sailrace, race);
    // The own ship is at 10 of the 1000 that Losers has, a hundredth of the way.
    EXPECT_FLOAT_EQ(SailraceUtil::DistanceFraction(SailraceManager::CurrentShip()), 0.01f);
}

TEST_F(RaceStateTest, TheLeagueTableRanksByPointsAndAddsThePlayerWhenTheBoardLacksThem) {
    struct Case {
        std::vector<std::pair<std::int64_t, int>> rows;  // player id, points
        int ownerPoints;
        std::vector<std::pair<std::int64_t, int>> shown;
    };
    const Case cases[] = {
        {{}, 7, {{kOwnId, 7}}},
        {{{101, 10}, {102, 20}}, 15, {{102, 20}, {kOwnId, 15}, {101, 10}}},
        {{{101, 10}, {kOwnId, 30}}, 1, {{kOwnId, 30}, {101, 10}}},  // listed: not added twice
    };
    Velmora::Protocol::Profile own;
    own.SetId(kOwnId);
    for (const Case& c : cases) {
        Velmora::Protocol::LeaderBoard board;
        board.SetOwnerPoints(c.ownerPoints);
        board.SetOwnerProgress(-2);
        for (const auto& [id, points] : c.rows) {
            auto& row = *board.Items().Add();
            row.MutableProfile()->SetId(id);
            row.SetPoints(points);
        }
        // An added row takes the owner's points and progress from the board. A listed one keeps
        // its own: 30 points, not the board's 1, and a progress of 0 because the row sets none.
        const bool listed = std::any_of(c.rows.begin(), c.rows.end(), [](const auto& r) { return r.first == kOwnId; });
        std::vector<std::pair<std::int64_t, int>> shown;
        for (const auto& entry : SailraceUtil::RatingEntries(board, &own)) {
            shown.emplace_back(entry.Profile().Id(), entry.Points());
            if (entry.Profile().Id() == kOwnId) {
                EXPECT_EQ(entry.Progress(), listed ? 0 : -2) << "the owner's progress";
            }
        }
        EXPECT_EQ(shown, c.shown) << c.ownerPoints;
    }
}

TEST(SailraceTimeFormats, CountdownsReadAsTheGameShowsThem) {
    using namespace std::chrono;
    const auto span = duration_cast<milliseconds>(hours(26) + minutes(2) + minutes(3) + seconds(4) - minutes(2));
    // The three formats treat hours differently: this one counts all 26, FormatShort drops the
    // full day and shows 02, and RemainingTime leaves the hours out when there are none.
    EXPECT_EQ(SailraceUtil::Format(SailraceUtil::TimeLeft(span)), "26:03:04");
    EXPECT_EQ(SailraceUtil::FormatShort(milliseconds(hours(26) + minutes(3) + seconds(4))), "02:03:04");
    EXPECT_EQ(SailraceUtil::RemainingTime(milliseconds(seconds(59))), "00:59");
    EXPECT_EQ(SailraceUtil::RemainingTime(milliseconds(hours(5) + minutes(3) + seconds(9))), "05:03:09");
    EXPECT_EQ(SailraceUtil::FormatShort(std::nullopt), "");
}

TEST(EndOfRace, ThePlacePredictsTheLeagueChange) {
    struct Case {
        League league;
        int place;
        League expected;
    };
    const Case cases[] = {
        {League::UniverseChampions, 1, League::UniverseChampions},
        {League::UniverseChampions, 3, League::UniverseChampions},
        {League::Losers, 7, League::Losers},
        {League::Losers, 8, League::Losers},
        {League::AllStarLeague, 1, League::UniverseChampions},
        {League::IronLeague, 8, League::Losers},
        {League::GoldLeague, 4, League::GoldLeague},
        {League::GoldLeague, 6, League::GoldLeague},
        {League::GoldLeague, 3, League::PlatinumLeague},
        {League::GoldLeague, 7, League::SilverLeague},
    };
    // In the middle leagues places up to 3 move up, 4 to 6 stay and 7 or lower move down. The top
    // league has nothing above it and Losers nothing below, so the change stops there.
    for (const Case& c : cases) {
        const EndSailrace end(1, c.place, c.league);
        EXPECT_EQ(end.NewLeague, c.expected) << static_cast<int>(c.league) << " place " << c.place;
        EXPECT_EQ(end.OldLeague, c.league);
    }
}

}  // namespace
}  // namespace sr::testing
