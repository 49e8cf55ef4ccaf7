/*
 * Checks how a player's ship is bought, damaged, repaired and completed, first against the rules
 * alone and then over a real connection. The rule tests share a fixture that loads the content
 * once per test and builds a new player from it; they set levels and money by hand, call the rule
 * and read the changed state back. The socket tests start a local server, sign in, skip frames up
 * to GetData and then check the answers in the order they arrive.
 */
#include <gtest/gtest.h>

#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server/content_document.h"
#include "server/rules/chests.h"
#include "server/rules/profiles.h"
#include "server/rules/upgrades.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;
using Velmora::Protocol::Messages;

const TimePoint kNow = FromUnixMs(1'800'000'000'000);

// The view points into the body without copying it, so the body must outlive its use. The callers
// parse it within the same expression.
std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

class UpgradeTest : public testing::Test {
protected:
    void SetUp() override { state = NewPlayer("new", project, kNow); }
    ContentDocument content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    // Refers into content and so has to be declared after it: members are initialised in
    // declaration order, and both are ready by the time SetUp builds the player.
    const nlohmann::ordered_json& project = content.Project();
    PlayerState state;
};

TEST_F(UpgradeTest, PaysEachLevelAndRefusesWhatTheCoinsDoNotCover) {
    // The first piece costs 100, then 200: a new player's 300 coins buy exactly two levels.
    EXPECT_TRUE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    EXPECT_TRUE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    // An unbuilt piece stands at level -1, so two purchases end at level 1, not 2.
    EXPECT_EQ(state.ship.pieces[0].level, 1);
    EXPECT_EQ(state.money, 0);
    EXPECT_FALSE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    // Neither 99 nor -1 is the index of a piece in the room. Such a request has to be refused and
    // must leave piece 0 as it was.
    EXPECT_FALSE(Upgrade(state, project, UpgradeKind::Piece, 99).done);
    EXPECT_FALSE(Upgrade(state, project, UpgradeKind::Piece, -1).done);
    EXPECT_EQ(state.ship.pieces[0].level, 1);
}

TEST_F(UpgradeTest, ADamagedPartIsMendedAtHalfItsNextPrice) {
    // A new player's engine stands at level 0, damaged; its next level (3000) opens in room 1.
    ASSERT_EQ(state.ship.engine.level, 0);
    ASSERT_TRUE(state.ship.engine.damaged);
    state.ship.currentRoom = 1;
    // Half of 3000 is 1500, so 1499 is one coin short and 1500 pays the repair exactly. The repair
    // also raises the engine from level 0 to level 1.
    state.money = 1499;
    EXPECT_FALSE(Upgrade(state, project, UpgradeKind::Engine).done);
    state.money = 1500;
    ASSERT_TRUE(Upgrade(state, project, UpgradeKind::Engine).done);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.ship.engine.level, 1);
    EXPECT_FALSE(state.ship.engine.damaged);

    // A piece an attack damaged, likewise; once mended the next level is full price again.
    state.ship.currentRoom = 0;
    // Sets all five pieces back to their default, then puts only piece 0 at level 1 with its
    // damage flag set.
    state.ship.pieces.assign(5, ShipPart{});
    state.ship.pieces[0] = ShipPart{1, true};
    state.money = 150;  // half of level 2's 300
    ASSERT_TRUE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    EXPECT_EQ(state.money, 0);
    state.money = 449;
    EXPECT_FALSE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
}

TEST_F(UpgradeTest, AHitCostsALevelThatTheRepairBuysBackAtHalfPriceEvenAtTheTop) {
    const auto& piece = project["rooms"][0]["upgrades"][0];
    // The top level doubles as an index into the piece's "data" list: the entry at index n holds
    // the price of reaching level n.
    const int top = TopLevel(piece);
    // A reference into the player's own pieces, so the checks below see what Upgrade writes
    // through state.
    ShipPart& part = state.ship.pieces[0];
    part.level = top;
    DamagePart(part);
    EXPECT_EQ(part, (ShipPart{top - 1, true}));
    DamagePart(part);
    EXPECT_EQ(part.level, top - 1) << "a damaged piece is not hit twice";

    // The hit left the piece at top - 1, so the level to buy back is top and its entry sets the
    // price. Integer division drops an odd coin: a price of 301 would mean 150 coins, which
    // Upgrade must accept.
    state.money = piece["data"][static_cast<std::size_t>(top)].value("price", std::int64_t{0}) / 2;
    ASSERT_TRUE(Upgrade(state, project, UpgradeKind::Piece, 0).done);
    EXPECT_EQ(part, (ShipPart{top, false}));
    EXPECT_EQ(state.money, 0);

    // Nothing built, nothing to break; a repair event gives the lost level back for free.
    ShipPart unbuilt;
    DamagePart(unbuilt);
    EXPECT_EQ(unbuilt, ShipPart{});
    DamagePart(part);
    RepairPart(part);
    EXPECT_EQ(part, (ShipPart{top, false}));
}

TEST_F(UpgradeTest, CompletingARoomLeavesItsPrizeChestAndOpensTheNextRoom) {
    // Enough coins that money does not decide when the room is completed.
    state.money = 1'000'000;
    std::optional<int> completed;
    std::string chest;
    // Most upgrades complete nothing, so only an outcome that names a room is kept; a later one
    // would overwrite it.
    auto note = [&](const UpgradeOutcome& outcome) {
        if (!outcome.completedRoom) return;
        completed = outcome.completedRoom;
        chest = outcome.prizeChest;
    };
    // Five purchases take a piece from level -1 to level 4. The wall comes last in each round, so
    // the room is completed by the final call. Were it completed earlier, the remaining calls
    // could buy into room 1 and break the checks for -1 below.
    for (int round = 0; round < 5; ++round) {
        for (int piece = 0; piece < 5; ++piece) note(Upgrade(state, project, UpgradeKind::Piece, piece));
        note(Upgrade(state, project, UpgradeKind::Wall));
    }
    ASSERT_EQ(completed, 0);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test;
    // the rest of the id is left open.
    EXPECT_EQ(chest.rfind("RoomUpgradePrize.cabin", 0), 0u) << chest;
    EXPECT_EQ(state.chests, std::vector<std::string>{chest});
    EXPECT_EQ(state.ship.currentRoom, 1);
    for (const auto& piece : state.ship.pieces) EXPECT_EQ(piece.level, -1);
    EXPECT_EQ(state.ship.wall.level, -1);

    // The fixed seed makes the chest's contents the same on each run.
    SeededRandom random(1);
    const auto money = state.money;
    const auto opened = OpenChest(state, project, chest, random, kNow);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->items.empty());
    EXPECT_TRUE(state.chests.empty());
    EXPECT_FALSE(OpenChest(state, project, chest, random, kNow)) << "a chest opens once";
    std::int64_t coins = 0;
    // Items of type 0 are coins and go straight to the player's money; the others must not change
    // it. The sum is compared with the balance saved before opening, because the upgrades leave a
    // remainder that is not pinned here.
    for (const auto& item : opened->items) coins += item.type == 0 ? item.count : 0;
    EXPECT_EQ(state.money, money + coins);
}

TEST(UpgradeSocket, AnswersTheResultBeforeTheShip) {
    TempDir data, scratch;
    auto options = TestOptions(data, scratch);
    options.contentDir = SAILRACE_CONTENT_DIR;
    auto server = LocalServer::Start(options);
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "builder"));
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::GetData));

    // Next takes whatever frame comes next, so from here the test fixes the exact order: the
    // result, then the ship, then the profile.
    client.SendMessage(Messages::UpgradeRoom, Int32Body(2));
    const auto result = client.Next();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->messageId, Corvex::Messages::Result);
    const auto parsed = Corvex::Protocol::Result::Parse(Text(result->body));
    EXPECT_EQ(parsed.request(), Messages::UpgradeRoom);
    EXPECT_EQ(parsed.code(), 0);
    ASSERT_EQ(parsed.params_size(), 1);
    EXPECT_EQ(parsed.params(0).name(), "id");
    EXPECT_EQ(parsed.params(0).value(), "2");
    const auto ship = client.Next();
    ASSERT_TRUE(ship);
    ASSERT_EQ(ship->messageId, Messages::Ship);
    // The first purchase moves piece 2 from -1 to 0.
    EXPECT_EQ(Velmora::Protocol::Ship::Parse(Text(ship->body)).roomupgrades(2).current(), 0);
    const auto profile = client.Next();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->messageId, Messages::GameProfile);

    client.SendMessage(Messages::UpgradeRoom, Bytes{1});  // a short body is no request
    client.SendMessage(Messages::OpenChest, TextBody("Chest.not.held"));
    // The ping marks the end of the exchange. An answer to the short upgrade would show up ahead
    // of the empty chest or between it and the pong.
    client.SendRaw(Frame(OpCode::Ping));
    // The client holds its chest screen until a chest comes: a chest not held comes back empty.
    const auto empty = client.Next();
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->messageId, Messages::OpenChest);
    const auto chest = Velmora::Protocol::Chest::Parse(Text(empty->body));
    EXPECT_EQ(chest.id(), "Chest.not.held");
    EXPECT_EQ(chest.items_size(), 0);
    const auto next = client.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->opcode, OpCode::Pong) << "the short upgrade gets no answer";
}

}  // namespace
}  // namespace sr::server::test

namespace sr::server::test {
namespace {

TEST(SocialConnect, GivesItsChestOnceHoweverOftenItIsReported) {
    TempDir data, scratch;
    auto options = TestOptions(data, scratch);
    options.contentDir = SAILRACE_CONTENT_DIR;
    auto server = LocalServer::Start(options);
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "social"));
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::GetData));
    // Both reports go out before any answer is read, so the second reaches the server without
    // waiting for the client to see the first chest.
    client.SendMessage(Messages::AcquireFacebookConnect);
    client.SendMessage(Messages::AcquireFacebookConnect);
    const auto chest = client.Until(OpCode::SessionMessage, Messages::OpenChest);
    ASSERT_TRUE(chest);
    EXPECT_EQ(Velmora::Protocol::Chest::Parse(Text(chest->body)).id(), "Chest.fbconnect_0");
    const auto profile = client.Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(profile);
    const auto game = Velmora::Protocol::GameProfile::Parse(Text(profile->body));
    // The chest is opened as it is given, so the profile holds none, while its id stays listed
    // once among the purchased articles.
    EXPECT_EQ(game.chests_size(), 0);
    ASSERT_EQ(game.purchasearticles_size(), 1);
    EXPECT_EQ(game.purchasearticles(0), "Chest.fbconnect_0");
    // Until skips other frames, so this fails if a second chest arrives within 300 ms.
    EXPECT_FALSE(client.Until(OpCode::SessionMessage, Messages::OpenChest, 300ms));
}

TEST_F(UpgradeTest, AGradeIsClaimedOnceOnlyForAPieceAtItsTopLevel) {
    EXPECT_FALSE(ClaimGrade(state, project, 0));
    state.ship.pieces[0].level = TopLevel(project["rooms"][0]["upgrades"][0]);
    const auto chest = ClaimGrade(state, project, 0);
    ASSERT_TRUE(chest);
    EXPECT_NE(chest->find("Chest.grade"), std::string::npos) << *chest;
    EXPECT_TRUE(state.ship.pieces[0].complete);
    EXPECT_FALSE(ClaimGrade(state, project, 0));
    // A room has five pieces, at indexes 0 to 4, so 5 is the first index past the end.
    for (int piece : {-1, 5, 99}) EXPECT_FALSE(ClaimGrade(state, project, piece)) << piece;
}

}  // namespace
}  // namespace sr::server::test
