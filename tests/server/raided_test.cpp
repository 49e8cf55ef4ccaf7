/*
 * Checks what an attack and a robbery do to a player, first on the rule functions alone and then
 * through a running server. The first test calls the rules on a PlayerState with a fixed seed and
 * a fixed time, so each step builds on the state the last one left. The second signs a client in
 * over the socket, raids it through the server and reads the two pushed messages. Both compare the
 * news kept in the state with the money that was taken.
 */
#include "server/rules/raided.h"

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

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

TEST(Raided, AShieldTakesAnAttackThenABuiltPieceIsDamagedAndARobberyTakesATenth) {
    const auto content = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    PlayerState state = NewPlayer("new", content.Project(), kNow);
    SeededRandom random(3);
    // One shield and one built piece give the three attacks below three different outcomes: the
    // first uses up the shield, the second hits the piece, and the third finds nothing to hit.
    // Their order matters.
    state.shields = 1;
    state.ship.pieces[2].level = 1;

    EXPECT_FALSE(SufferAttack(state, 7, random, kNow).shipChanged);
    EXPECT_EQ(state.shields, 0);
    EXPECT_TRUE(SufferAttack(state, 7, random, kNow).shipChanged);
    EXPECT_TRUE(state.ship.pieces[2].damaged) << "the only built piece";
    EXPECT_EQ(state.ship.pieces[2].level, 0) << "the hit costs it a level";
    // Nothing sound is left in the room but the engine, which a new player already has damaged.
    EXPECT_FALSE(SufferAttack(state, 7, random, kNow).shipChanged);

    state.money = 1005;
    // The tenth is rounded down: 1005 gives 100, not 100.5, and 905 stays.
    EXPECT_EQ(SufferRobbery(state, 9, kNow).news.value, 100);
    EXPECT_EQ(state.money, 905);

    const auto news = News(state);
    // Three attacks and one robbery make four entries, newest first, so index 0 is the robbery and
    // index 3 is the attack the shield took.
    ASSERT_EQ(news.size(), 4u);
    EXPECT_EQ(news[0].kind, NewsKind::Robbery);
    EXPECT_EQ(news[0].player, 9);
    EXPECT_EQ(news[0].value, 100);
    EXPECT_EQ(news[3].kind, NewsKind::Defend);
    EXPECT_EQ(news[0].dateMs, UnixMs(kNow));
    // These bring the total to 34 events, well past the 20 that are kept.
    for (int i = 0; i < 30; ++i) SufferRobbery(state, 9, kNow);
    EXPECT_EQ(News(state).size(), 20u) << "old news falls off";
}

TEST(Raided, ARaidOnThePlayerIsPushedAndStored) {
    TempDir data, scratch;
    auto options = TestOptions(data, scratch);
    options.contentDir = SAILRACE_CONTENT_DIR;
    auto server = LocalServer::Start(options);
    EXPECT_FALSE(server->RaidPlayer(true)) << "no player has joined yet";
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "robbed"));
    // Waiting for this message makes sure the login has been handled, so the raid that follows
    // finds a player.
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::GetData));

    ASSERT_TRUE(server->RaidPlayer(true));
    // Until drops the frames it passes over, so these two waits also fix the order: a profile sent
    // before the grab would be lost and the second wait would fail.
    const auto grab = client.Until(OpCode::SessionMessage, Messages::Grab);
    ASSERT_TRUE(grab);
    const auto parsed = Velmora::Protocol::Grab::Parse(Text(grab->body));
    EXPECT_EQ(parsed.money(), 30) << "a tenth of a new player's 300 coins";
    const auto profile = client.Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(profile);
    const auto game = Velmora::Protocol::GameProfile::Parse(Text(profile->body));
    EXPECT_EQ(game.money(), 270);
    ASSERT_EQ(game.news_size(), 1);
    EXPECT_EQ(game.news(0).type(), sailrace::NT_ROBBERY);
    // The robber is not known in advance, so the test only asks that the stored news and the
    // pushed message name the same one.
    EXPECT_EQ(game.news(0).player(), parsed.robber());
    EXPECT_EQ(game.news(0).value(), 30);
}

}  // namespace
}  // namespace sr::server::test
