/*
 * Checks the sail race twice: as rules on a PlayerState, then as messages between a client and a
 * LocalServer. In the rules a race is held inside the player's own state; EnrolInRace creates it,
 * SailRace moves it to a given time, AddRaceFuel feeds the player's ship, and CompleteRace pays
 * the end and frees the ship. A race that is over stays held until CompleteRace, and only then can
 * the player enrol again. The socket part follows the same life through the frames sent at login,
 * at the finish, at completion and at the next join.
 */
#include "server/rules/race.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server/content_document.h"
#include "server/rules/profiles.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using Velmora::Protocol::Messages;

const TimePoint kNow = FromUnixMs(1'800'000'000'000);
constexpr auto kHour = std::chrono::hours(1);

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

class RaceRules : public ::testing::Test {
protected:
    // Declared first because members are initialised in order: `project` refers into it and
    // `sailor` is built from it.
    ContentDocument content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    const nlohmann::ordered_json& project = content.Project();
    SeededRandom random{11};
    PlayerState sailor = Sailor();

    // Builds a player the race accepts. The id is set by hand because no store assigns one here,
    // and it must differ from the bots' ids for the eight ships to stay distinct.
    PlayerState Sailor() {
        PlayerState state = NewPlayer("sailor", content.Project(), kNow);
        state.id = 1000;
        return state;
    }
    // Throws when no race is held, so it is usable only between enrolment and CompleteRace.
    Race Held() { return CurrentRace(sailor).value(); }
};

TEST_F(RaceRules, APlayerWhoReachedTheRaceRoomIsEnrolledOnceWithSevenDifferentBots) {
    ASSERT_TRUE(EnrolInRace(sailor, project, random, kNow));
    const Race race = Held();
    ASSERT_EQ(race.ships.size(), 8u);
    EXPECT_EQ(race.ships[0].id, sailor.id);
    EXPECT_FALSE(race.ships[0].bot);
    // A set drops repeats, so eight entries mean that no two ships share an id.
    std::set<std::int64_t> ids;
    for (const auto& ship : race.ships) ids.insert(ship.id);
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(sailor.ship.sailrace, race.id);
    EXPECT_EQ(race.league, sailor.league);
    EXPECT_FALSE(EnrolInRace(sailor, project, random, kNow)) << "a held race is kept";

    PlayerState beginner = NewPlayer("new", project, kNow);
    EXPECT_FALSE(EnrolInRace(beginner, project, random, kNow)) << "below the race room";
}

TEST_F(RaceRules, TimeAwaySailsBotsThatRefuelToTheLineAndEndsTheRaceOnItsClock) {
    ASSERT_TRUE(EnrolInRace(sailor, project, random, kNow));
    // Used below as minutes of sailing per unit of fuel. With 60 minutes and a total speed of 60
    // an hour, three units would carry a ship 180; a bot beyond its own such limit must have
    // refuelled.
    const int fuelTime = project.value("fuelTime", 1);
    // Two days away, with no spin to fuel the player: the bots go on by themselves.
    EXPECT_TRUE(SailRace(sailor, project, random, kNow + 49 * kHour));
    const Race race = Held();
    ASSERT_NE(race.endPlace, 0);
    std::set<int> places;
    int refuelled = 0;
    for (const auto& ship : race.ships) {
        places.insert(ship.place);
        EXPECT_LE(ship.distance, race.distance);
        // No bot starts with more than three units; farther than those carry it means it took on fuel again.
        if (ship.bot && ship.distance > 3.0 * fuelTime * (ship.speed + project.value("boost", 0)) / 60.0) ++refuelled;
    }
    // With eight ships and each number from 1 to 8 present, no place is shared or skipped.
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_GT(refuelled, 0);
    EXPECT_EQ(race.endPlace, race.ships[0].place);
    EXPECT_EQ(race.endPlace, 8) << "two units of fuel do not carry the player far";
    EXPECT_FALSE(SailRace(sailor, project, random, kNow + 60 * kHour)) << "a finished race sails no more";
}

TEST_F(RaceRules, SpinFuelCarriesThePlayerOverTheLineAheadOfTheBots) {
    ASSERT_TRUE(EnrolInRace(sailor, project, random, kNow));
    EXPECT_TRUE(AddRaceFuel(sailor, 100'000));
    SailRace(sailor, project, random, kNow + 20 * kHour);
    const Race race = Held();
    ASSERT_NE(race.endPlace, 0) << "60 an hour covers the copper league's 900 in 15 hours";
    // 20 hours at 60 would make 1,200, but the distance stops at the line, 900. `finished` holds
    // the place in which the ship crossed it.
    EXPECT_EQ(race.ships[0].finished, race.endPlace);
    EXPECT_EQ(race.ships[0].distance, race.distance);
    EXPECT_FALSE(AddRaceFuel(sailor, 100)) << "no fuel once the race is over";
}

TEST_F(RaceRules, ThePlayersWordOnTheEndPaysThePlaceChestMovesTheLeagueAndFreesTheShip) {
    struct Case {
        int place;
        int league;
    };
    // The player starts in league 2: second place moves up to 3, fifth stays and eighth drops to
    // 1.
    for (const Case c : {Case{2, 3}, Case{5, 2}, Case{8, 1}}) {
        SCOPED_TRACE(c.place);
        // A new player each time, or the league and the money of the case before would carry over.
        sailor = Sailor();
        ASSERT_TRUE(EnrolInRace(sailor, project, random, kNow));
        const std::int64_t money = sailor.money;
        EXPECT_FALSE(CompleteRace(sailor, project, random, kNow)) << "the race still runs";
        ASSERT_TRUE(ArrangeRaceFinish(sailor, c.place, kNow));
        // Read now, because Held throws once CompleteRace has let go of the race; the id is needed
        // afterwards to find the finished table.
        const std::int64_t id = Held().id;
        EXPECT_EQ(Held().endPlace, c.place);
        EXPECT_EQ(sailor.ship.sailrace, id) << "the ship belongs to the race until the player has seen the end";

        const auto reward = CompleteRace(sailor, project, random, kNow);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->league, c.league);
        EXPECT_EQ(sailor.league, c.league);
        ASSERT_TRUE(reward->chest);
        EXPECT_FALSE(reward->chest->items.empty());
        EXPECT_GT(sailor.money, money);
        EXPECT_EQ(sailor.ship.sailrace, 0);
        EXPECT_FALSE(CurrentRace(sailor));
        EXPECT_TRUE(FinishedRace(sailor, id)) << "the table stays for the end window";
        EXPECT_FALSE(CompleteRace(sailor, project, random, kNow)) << "paid once";
        EXPECT_TRUE(EnrolInRace(sailor, project, random, kNow + kHour));
        EXPECT_EQ(Held().league, c.league);
    }
}

TEST(RaceLeagues, TheFirstThreeGoUpAndTheLastTwoDownWithinTheLadder) {
    struct Case {
        int league, place, after;
    };
    // Places 1 to 3 gain one league, 7 and 8 lose one. The last two cases are the ends of the
    // ladder: first place in league 9 and last place in league 0 change nothing.
    for (const Case c : {Case{4, 1, 5}, Case{4, 3, 5}, Case{4, 4, 4}, Case{4, 6, 4}, Case{4, 7, 3}, Case{4, 8, 3},
                         Case{9, 1, 9}, Case{0, 8, 0}}) {
        EXPECT_EQ(LeagueAfter(c.league, c.place), c.after) << c.league << " " << c.place;
    }
}

TEST(RaceRecords, ABrokenStoredRaceIsNoRace) {
    // Wrong types, absent fields and zeros all have to come back as an empty result, not as an
    // exception. An id of 0 cannot be a race because a ship's `sailrace` uses 0 for none.
    for (const char* text :
         {R"(5)", R"({"id": 3})", R"({"id": 3, "distance": 900, "ships": 4})",
          R"({"id": 0, "distance": 900, "ships": []})", R"({"id": 3, "distance": 0, "ships": []})",
          R"({"id": 3, "distance": 900, "ships": [7]})", R"({"id": "x", "distance": 900, "ships": []})"}) {
        EXPECT_FALSE(RaceFromJson(nlohmann::json::parse(text))) << text;
    }
}

// --- Through the socket ----------------------------------------------------------------------------------------

class RaceSession : public ::testing::Test {
protected:
    TempDir data;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TestClient> client;

    void SetUp() override {
        ServerOptions options;
        // Port 0 lets the system choose free ports; the real ones are asked from Ports() after the
        // start.
        options.port = 0;
        options.httpPort = 0;
        options.dataDir = data.Path();
        options.contentDir = SAILRACE_CONTENT_DIR;
        options.seed = 5;
        options.dev = true;
        options.profile = "sailor";
        server = LocalServer::Start(options);
        client = std::make_unique<TestClient>(server->Ports().game);
        client->SendLogin(SignIn(server->Ports().http, "racer"));
    }

    // ASSERT macros work only in functions returning void, so a missing frame is recorded with
    // EXPECT and an empty message returned.
    Velmora::Protocol::SailraceControl Control() {
        const auto frame = client->Until(OpCode::SessionMessage, Messages::SailraceControl);
        EXPECT_TRUE(frame);
        return frame ? Velmora::Protocol::SailraceControl::Parse(Text(frame->body))
                     : Velmora::Protocol::SailraceControl();
    }
    // Inside this fixture `Race` names this method and hides the rules' type of the same name.
    Velmora::Protocol::Sailrace Race() {
        const auto frame = client->Until(OpCode::SessionMessage, Messages::Sailrace);
        EXPECT_TRUE(frame);
        return frame ? Velmora::Protocol::Sailrace::Parse(Text(frame->body)) : Velmora::Protocol::Sailrace();
    }
};

TEST_F(RaceSession, ARaceRunsFromLoginToTheEndWindowAndTheNextJoin) {
    // At login: the ship in its race, the participation, then the race with eight ships.
    const auto ship = client->Until(OpCode::SessionMessage, Messages::Ship);
    ASSERT_TRUE(ship);
    const std::int64_t id = Velmora::Protocol::Ship::Parse(Text(ship->body)).Sailrace();
    EXPECT_NE(id, 0);
    const auto control = Control();
    EXPECT_EQ(control.Id(), id);
    EXPECT_EQ(control.EndPlace(), 0);
    const auto race = Race();
    ASSERT_EQ(race.Ships().size(), 8);
    EXPECT_GT(race.StageOver(), 0);
    int own = 0;
    for (const auto& s : race.Ships()) {
        EXPECT_NE(s.Place(), 0);
        if (s.Target().Profile().Id() != 0 && !s.Target().Bot()) ++own;
    }
    EXPECT_EQ(own, 1);

    // Over: the last standings, then the end place; the table on request.
    ASSERT_TRUE(server->FinishRace(2));
    EXPECT_EQ(Race().Ships().size(), 8);
    EXPECT_EQ(Control().EndPlace(), 2);
    Bytes request(8);
    // Big-endian: i = 0 takes the top byte with a shift of 56, i = 7 the lowest with a shift of 0.
    // An id of 258 would end in the bytes 1 and 2.
    for (int i = 0; i < 8; ++i) request[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id >> (56 - 8 * i));
    client->SendMessage(Messages::SailraceHistory, request);
    const auto history = client->Until(OpCode::SessionMessage, Messages::SailraceHistory);
    ASSERT_TRUE(history);
    const auto table = Velmora::Protocol::SailraceHistory::Parse(Text(history->body));
    ASSERT_EQ(table.Players().size(), 8);
    // The table is ordered by place, so index 1 is the second ship; ids below 100 are taken as
    // bots.
    EXPECT_FALSE(table.Players()[1].Profile().Id() < 100) << "the player is second, behind a bot";

    // The player's word: the chest unasked, the new league, the ship free of the race.
    client->SendMessage(Messages::SailraceComplete);
    ASSERT_TRUE(client->Until(OpCode::SessionMessage, Messages::OpenChest));
    const auto profile = client->Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(profile);
    EXPECT_EQ(static_cast<int>(Velmora::Protocol::GameProfile::Parse(Text(profile->body)).League()), 3);
    const auto freed = client->Until(OpCode::SessionMessage, Messages::Ship);
    ASSERT_TRUE(freed);
    EXPECT_EQ(Velmora::Protocol::Ship::Parse(Text(freed->body)).Sailrace(), 0);

    // The next race, when the client asks for it.
    client->SendMessage(Messages::SailraceJoin);
    const auto joined = client->Until(OpCode::SessionMessage, Messages::Ship);
    ASSERT_TRUE(joined);
    const std::int64_t next = Velmora::Protocol::Ship::Parse(Text(joined->body)).Sailrace();
    EXPECT_NE(next, 0);
    EXPECT_NE(next, id);
    const auto nextControl = Control();
    EXPECT_EQ(nextControl.Id(), next);
    EXPECT_EQ(nextControl.EndPlace(), 0);
    EXPECT_EQ(static_cast<int>(Race().League()), 3);
}

}  // namespace
}  // namespace sr::server::test
