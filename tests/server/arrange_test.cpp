/*
 * Runs a local server with clients connected to its game port, steers it through calls on the
 * server object and checks what the clients receive. Each test starts its own server on its own
 * temporary directories. Coins, energy and the next spin need a player who has joined, while
 * stalls and drops act on plain connections without a login.
 */
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int kGetData = 14;
constexpr int kGameProfile = 8193;
// The client sends a spin under this id, and the result comes back under the same one.
constexpr int kSpin = 8200;

TEST(Arrange, SetsTheNextSpinAndThePlayersCoinsAndEnergy) {
    TempDir data, content;
    auto server = LocalServer::Start(TestOptions(data, content));
    EXPECT_FALSE(server->SetCoins(5)) << "no player has joined yet";
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "arranged"));
    // Waiting for this message makes sure the login has gone through before the server is asked to
    // change the player.
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGetData));

    EXPECT_FALSE(server->SetNextSpin(4)) << "the test table has four rows";
    ASSERT_TRUE(server->SetNextSpin(2));  // weight 0: never drawn by chance
    client.SendMessage(kSpin, Bytes{1});
    const auto spin = client.Until(OpCode::SessionMessage, kSpin);
    ASSERT_TRUE(spin);
    EXPECT_EQ(ReadInt32(spin->body), 2);
    // This profile has to be read here, or the wait after SetCoins would match it and see the old
    // coins.
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGameProfile)) << "the spin's own state";

    ASSERT_TRUE(server->SetCoins(777));
    const auto coins = client.Until(OpCode::SessionMessage, kGameProfile);
    ASSERT_TRUE(coins);
    EXPECT_EQ(VarintField(coins->body, 3), 777u);
    ASSERT_TRUE(server->SetEnergy(3));
    const auto energy = client.Until(OpCode::SessionMessage, kGameProfile);
    ASSERT_TRUE(energy);
    EXPECT_EQ(VarintField(energy->body, 1), 3u);
}

TEST(Arrange, StallsAndDropsConnections) {
    TempDir data, content;
    auto server = LocalServer::Start(TestOptions(data, content));
    TestClient client(server->Ports().game);
    server->StallConnections(800ms);
    client.SendRaw(Frame(OpCode::Ping));
    // The 500 ms wait ends inside the 800 ms stall; the next wait of 2 s reaches well past it.
    EXPECT_FALSE(client.Until(OpCode::Pong, -1, 500ms)) << "a stalled server answers nothing";
    EXPECT_TRUE(client.Until(OpCode::Pong, -1, 2s)) << "and answers once the stall ends";
    server->DropConnections();
    EXPECT_TRUE(client.ClosedWithin(2s));
    TestClient again(server->Ports().game);
    again.SendRaw(Frame(OpCode::Ping));
    EXPECT_TRUE(again.Until(OpCode::Pong)) << "new connections are welcome after a drop";
}

TEST(Arrange, AStallEndsOnTheServersClockNotOnTheWallClock) {
    TempDir data, content;
    auto options = TestOptions(data, content);
    // Shared with the clock function and atomic, so the test can move time on while the server
    // reads it.
    auto now = std::make_shared<std::atomic<std::int64_t>>(1'780'000'000'000);
    options.clock = [now] { return FromUnixMs(now->load()); };
    auto server = LocalServer::Start(options);
    TestClient client(server->Ports().game);
    server->StallConnections(60s);
    client.SendRaw(Frame(OpCode::Ping));
    EXPECT_FALSE(client.Until(OpCode::Pong, -1, 300ms)) << "real time passing does not end the stall";
    *now += 59'000;
    server->ResumeStalled();
    EXPECT_FALSE(client.Until(OpCode::Pong, -1, 100ms)) << "a second of the stall is left";
    TestClient joining(server->Ports().game);
    joining.SendRaw(Frame(OpCode::Ping));
    EXPECT_FALSE(joining.Until(OpCode::Pong, -1, 100ms)) << "a connection made during the stall is held too";
    *now += 1'000;
    // The clock now stands exactly 60,000 ms after the stall began, and that moment already counts
    // as its end. The earlier call, at 59,000 ms, released nothing.
    server->ResumeStalled();
    EXPECT_TRUE(client.Until(OpCode::Pong, -1, 1s)) << "what was held is answered once the clock has passed";
    EXPECT_TRUE(joining.Until(OpCode::Pong, -1, 1s));
}

}  // namespace
}  // namespace sr::server::test
