/*
 * Plays one player's journey against a running server: sign in, spin, complete a room, kill the
 * server, start it again on the same folder and compare. Requests go out through the static
 * `Corvex::Client`; the test waits on the session for the answers, and `Read` condenses the latest
 * profile and ship into a `Held`. The model has to be loaded from `/model` before the spins,
 * because the expected prizes and the number of upgrade levels are looked up in it. The `Held`
 * read just before the kill is what the one read after the restart must match.
 */
#include <string_view>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "client_session.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server_process.h"

namespace sr::test {
namespace {

using Velmora::Protocol::Messages;
using Result = Corvex::Messages;

constexpr int kSpins = 6;

// The view borrows the body's bytes, so the message has to outlive it; callers keep the message in
// a local while they parse.
std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

// Writes the highest byte first: 258 becomes {0, 0, 1, 2}. The shifts work on the unsigned value,
// so a negative number keeps its bit pattern, and -1 becomes four bytes of 255.
Bytes Int32Body(int value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

/// What a player holds, as the server last told the client.
struct Held {
    std::int64_t money = 0;
    int energy = 0;
    std::vector<std::string> chests;
    int room = 0;
    // The current level of each piece in the room, in the order of the ship message; -1 stands for
    // a piece not built yet.
    std::vector<int> pieces;
    int wall = 0;
    int engine = 0;
    bool operator==(const Held&) const = default;
};

// Until both a profile and a ship have been heard this returns a default `Held`, which looks like
// a player who owns nothing. The test therefore awaits both messages before it first calls this.
Held Read(const ClientSession& session) {
    Held held;
    const auto profile = session.Latest(Messages::GameProfile);
    const auto ship = session.Latest(Messages::Ship);
    if (!profile || !ship) return held;
    const auto game = Velmora::Protocol::GameProfile::Parse(Text(profile->body));
    held.money = game.money();
    held.energy = game.energy();
    for (const auto& chest : game.chests()) held.chests.push_back(chest);
    const auto parsed = Velmora::Protocol::Ship::Parse(Text(ship->body));
    held.room = parsed.currentroom();
    for (const auto& piece : parsed.roomupgrades()) held.pieces.push_back(piece.current());
    held.wall = parsed.wallupgrade().current();
    held.engine = parsed.engineupgrade().current();
    return held;
}

class ServerJourney : public testing::Test {
protected:
    void SetUp() override {
        // Manual time applies to this process alone; the server is a separate program and keeps
        // its own clock.
        _clock = Clock::UseManual();
        _folder =
            std::filesystem::temp_directory_path() / ("integration-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before `TearDown` may have left a folder of
        // this very name, and old data would change the starting state.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    /// Fetches the served document and builds the client's model from it.
    void LoadModel(int httpPort) {
        httplib::Client http("127.0.0.1", httpPort);
        const auto answer = http.Get("/model");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(answer->body)));
    }

    std::shared_ptr<ManualTimeSource> _clock;
    std::filesystem::path _folder;
};

TEST_F(ServerJourney, SpinsAndACompletedRoomSurviveAKilledServer) {
    const std::vector<std::string> extra{"--profile", "sailor", "--seed", "7"};
    // Declared outside the block so that it outlives the first server and session. Both are gone
    // at the closing brace, before their successors open the same data folder and preferences
    // file.
    Held before;
    {
        ServerProcess server(_folder / "data", extra);
        ASSERT_TRUE(server.Serving()) << "the server program did not print its ports";
        LoadModel(server.http);
        const MProject& project = *GameModel::Project;

        ClientSession session(_folder / "preferences.db", server.game, server.http);
        const auto token = session.SignIn("journey-sailor");
        ASSERT_TRUE(token) << "the sign-in was refused";
        ASSERT_TRUE(session.LogIn(*token));
        ASSERT_TRUE(session.Await(Messages::GameProfile));
        ASSERT_TRUE(session.Await(Messages::Ship));
        ASSERT_TRUE(session.Await(Corvex::Messages::GetData)) << "the stored preferences come after login";
        Held held = Read(session);
        // Kept apart from `held`, which every spin overwrites: the room number moves on at
        // completion, and the checks at the end need the old one.
        const int startRoom = held.room;
        ASSERT_LT(startRoom, int(project.Rooms.size()));

        // Spins: each draw indexes the served drop table, pays one energy, and its coins are credited on claim.
        for (int spin = 0; spin < kSpins; ++spin) {
            Corvex::Client::Send(Messages::SlotMachineGenerate, Bytes{1});
            const auto drawn = session.Await(Messages::SlotMachineGenerate);
            ASSERT_TRUE(drawn) << "spin " << spin;
            ASSERT_EQ(drawn->body.size(), 4u);
            // The reverse of `Int32Body`, highest byte first: {0, 0, 1, 2} gives 258. A first byte
            // of 128 or more gives a negative index, which the next check refuses.
            const int index = (drawn->body[0] << 24) | (drawn->body[1] << 16) | (drawn->body[2] << 8) | drawn->body[3];
            ASSERT_GE(index, 0);
            ASSERT_LT(index, int(project.DropResults.size()));
            ASSERT_TRUE(session.Await(Messages::GameProfile));
            // Both checks of a spin are relative to `held`, so it is refreshed after the draw and
            // again after the claim. With 20 energy and 1000 coins, a draw must leave 19, and
            // claiming a coin row with a `PrizeCount` of 500 must then give 1500.
            EXPECT_EQ(Read(session).energy, held.energy - 1);
            held = Read(session);

            // The claim is sent for a miss too; just the wait for a new profile is left out then,
            // and `held` already has the state after the draw.
            Corvex::Client::Send(Messages::SlotMachineAcquire);
            const auto& row = *project.DropResults[std::size_t(index)];
            if (row.CountSlots <= 0) continue;  // a miss has nothing to claim
            ASSERT_TRUE(session.Await(Messages::GameProfile));
            if (row.ResultType == SlotType::Coin || row.ResultType == SlotType::CoinPack) {
                EXPECT_EQ(Read(session).money, held.money + row.PrizeCount) << row.ToString();
            }
            held = Read(session);
        }

        // The engine, then every piece and the wall of the room to their top level, until the room completes.
        Corvex::Client::Send(Messages::UpgradeEngine);
        ASSERT_TRUE(session.AwaitResult(Messages::UpgradeEngine));
        const auto& room = *project.Rooms[std::size_t(startRoom)];
        bool completed = false;
        // One upgrade and all its answers. Waiting for the ship and the profile brings `held`
        // state up to date for a later `Read`, and `completed` stays true once a `CompleteRoom`
        // has been heard. Without a piece, as for the wall, the body is empty and no id is
        // compared.
        auto upgrade = [&](int message, std::optional<int> piece) {
            Corvex::Client::Send(message, piece ? Int32Body(*piece) : Bytes{});
            const auto result = session.AwaitResult(message);
            ASSERT_TRUE(result);
            ASSERT_EQ(result->code, 0) << "upgrade " << message << " piece " << piece.value_or(-1);
            if (piece) {
                EXPECT_EQ(result->params.at("id"), std::to_string(*piece));
            }
            ASSERT_TRUE(session.Await(Messages::Ship));
            ASSERT_TRUE(session.Await(Messages::GameProfile));
            completed = completed || session.Latest(Messages::CompleteRoom).has_value();
        };
        for (std::size_t piece = 0; piece < room.Upgrades.size(); ++piece) {
            // Sends one request per entry in `Data`, which counts on the room starting unbuilt.
            // Five pieces and a wall of five levels each would make 30 requests, and the room may
            // complete on the last one alone.
            for (std::size_t level = 0; level < room.Upgrades[piece]->Data.size(); ++level) {
                ASSERT_FALSE(completed);
                upgrade(Messages::UpgradeRoom, int(piece));
            }
        }
        for (std::size_t level = 0; level < room.WallUpgrade.Data.size(); ++level) {
            ASSERT_FALSE(completed);
            upgrade(Messages::UpgradeWall, std::nullopt);
        }
        ASSERT_TRUE(completed) << "the room did not complete at its top levels";
        const auto done = session.Latest(Messages::CompleteRoom);
        ASSERT_EQ(done->body, Bytes{std::uint8_t(startRoom)});
        before = Read(session);
        EXPECT_EQ(before.room, startRoom + 1);
        ASSERT_EQ(before.chests.size(), 1u);
        // `rfind` with position 0 can match at the very start or not at all, so this tests the
        // prefix and leaves the rest of the chest's name open.
        EXPECT_EQ(before.chests[0].rfind("RoomUpgradePrize.cabin", 0), 0u) << before.chests[0];
        for (int level : before.pieces) EXPECT_EQ(level, -1) << "the next room starts unbuilt";

        server.Kill();
        // The login flag is static and so shared by both sessions. It has to drop here, or the
        // login after the restart could be mistaken for the old one.
        EXPECT_TRUE(session.FramesUntil([] { return !Corvex::Client::LoggedIn.load(); }))
            << "the client notices the killed server";
    }

    // A second start on the same data folder, and a client that logs in with the token it saved.
    ServerProcess again(_folder / "data", extra);
    ASSERT_TRUE(again.Serving());
    // The restarted server picks its ports anew, so they are taken from `again`; the preferences
    // path is the same, because the saved token is read from there.
    ClientSession session(_folder / "preferences.db", again.game, again.http);
    ASSERT_TRUE(session.LogIn()) << "the saved token is refused after the restart";
    ASSERT_TRUE(session.Await(Messages::GameProfile));
    ASSERT_TRUE(session.Await(Messages::Ship));
    const Held after = Read(session);
    // Compared field by field, so that a failure names what was lost.
    EXPECT_EQ(after.money, before.money);
    EXPECT_EQ(after.energy, before.energy);
    EXPECT_EQ(after.chests, before.chests);
    EXPECT_EQ(after.room, before.room);
    EXPECT_EQ(after.pieces, before.pieces);
    EXPECT_EQ(after.wall, before.wall);
    EXPECT_EQ(after.engine, before.engine);
}

}  // namespace
}  // namespace sr::test
