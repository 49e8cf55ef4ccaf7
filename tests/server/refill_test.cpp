/*
 * Tests the free energy refill against a real server whose clock the test moves by hand. The
 * fixture starts the server with a clock that reads nowMs, and each test spends energy first so
 * that there is room below the cap. One test stays connected and waits for the unasked push, the
 * other disconnects and looks at the profile sent at login. Game time moves only through Advance,
 * while the waits on the socket run in real time.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int kGetData = 14;
constexpr int kGameProfile = 8193;
constexpr int kSpin = 8200;

// The test content refills 5 energy every 2 minutes, up to 50.
class RefillTest : public testing::Test {
protected:
    void SetUp() override {
        auto options = TestOptions(data, content);
        // The server calls this while the test thread changes the value, hence the atomic. The
        // lambda holds the fixture's address, so nowMs is declared before server and is destroyed
        // after it.
        options.clock = [this] { return FromUnixMs(nowMs.load()); };
        server = LocalServer::Start(options);
        token = SignIn(server->Ports().http, "refill");
    }
    void Advance(std::chrono::milliseconds by) { nowMs += by.count(); }
    // Spins one at a time, waiting for the profile that answers each, and returns the energy in
    // the last one. This leaves no spin profile unread that a later wait could take for a refill.
    std::uint64_t SpendAll(TestClient& client, int spins) {
        std::uint64_t energy = 0;
        for (int i = 0; i < spins; ++i) {
            client.SendMessage(kSpin, Bytes{3});
            const auto profile = client.Until(OpCode::SessionMessage, kGameProfile);
            // ASSERT_TRUE needs a function that returns void, so a missing profile is recorded
            // here and the loop goes on.
            EXPECT_TRUE(profile);
            if (profile) energy = VarintField(profile->body, 1).value_or(0);
        }
        return energy;
    }

    std::atomic<std::int64_t> nowMs{1'800'000'000'000};
    TempDir data, content;
    std::unique_ptr<LocalServer> server;
    std::string token;
};

TEST_F(RefillTest, PushesFreeEnergyWhenAPeriodEnds) {
    TestClient client(server->Ports().game);
    client.SendLogin(token);
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGetData));
    // Each spin costs 3, so five take the energy from 50 to 35.
    ASSERT_EQ(SpendAll(client, 5), 35u);

    Advance(119s);
    // The 1500 ms are real time, giving the server a chance to push too early. The clock stands at
    // 119 of 120 seconds.
    EXPECT_FALSE(client.Until(OpCode::SessionMessage, kGameProfile, 1500ms)) << "the period has not ended yet";
    Advance(1s);
    const auto refill = client.Until(OpCode::SessionMessage, kGameProfile, 3s);
    ASSERT_TRUE(refill) << "no unasked state after a whole period";
    EXPECT_EQ(VarintField(refill->body, 1), 40u);
}

TEST_F(RefillTest, CatchesUpTimeAwayAtLogin) {
    {
        // The inner scope closes this connection before the clock moves, so the player really is
        // offline for the five minutes.
        TestClient client(server->Ports().game);
        client.SendLogin(token);
        ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGetData));
        ASSERT_EQ(SpendAll(client, 10), 20u);
    }
    // Offline for 5 minutes: two whole periods, and one minute into the third.
    Advance(5min);
    TestClient client(server->Ports().game);
    client.SendLogin(token);
    const auto profile = client.Until(OpCode::SessionMessage, kGameProfile);
    ASSERT_TRUE(profile);
    // 20 left, plus two refills of 5, is 30. The fifth minute starts a new period, which shows up
    // as 60000 ms below.
    EXPECT_EQ(VarintField(profile->body, 1), 30u);
    EXPECT_EQ(VarintField(profile->body, 6), 60000u) << "time into the running period, in ms";
}

}  // namespace
}  // namespace sr::server::test
