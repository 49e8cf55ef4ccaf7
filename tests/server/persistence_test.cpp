/*
 * Kills a server process without warning, starts a second one on the same data directory and
 * checks that changes the first one acknowledged are still there. ChildServer forks the server and
 * hands its ports back through a pipe; the tests sign in over HTTP, play through a TestClient on
 * the game port and keep the token. After the kill the same token logs in to the second server, so
 * the comparison covers the login as well as the stored player. The directories are declared
 * outside the inner scope and outlive both servers.
 */
#include <cstdio>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int kGetData = 14;
constexpr int kSetData = 15;
constexpr int kGameProfile = 8193;
constexpr int kSpin = 8200;
constexpr int kAcquire = 8201;

/// A server in a child process, so that it can be killed without a chance to tidy up.
class ChildServer {
public:
    // Returns only in the parent, once the ports have come through the pipe. The child stays
    // inside the constructor until it is killed, so none of the test's code runs twice.
    ChildServer(const TempDir& data, const TempDir& content, bool gameContent = false) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        _pid = ::fork();
        if (_pid == 0) {
            ::close(pipeFds[0]);
            ServerPorts ports;
            std::unique_ptr<LocalServer> server;
            // An exception leaving this block would unwind the child into the test runner, and two
            // processes would go on running the tests. A failed start is swallowed, and the ports
            // are then sent as they stand.
            try {
                auto options = TestOptions(data, content);
                if (gameContent) options.contentDir = SAILRACE_CONTENT_DIR;
                options.dev = true;
                server = LocalServer::Start(options);
                ports = server->Ports();
            } catch (...) {
            }
            const int message[2] = {ports.game, ports.http};
            if (::write(pipeFds[1], message, sizeof message) != sizeof message) ::_exit(2);
            // pause returns after a handled signal, hence the loop. Staying here also keeps
            // `server` from being destroyed, so no orderly shutdown can write anything.
            for (;;) ::pause();
        }
        ::close(pipeFds[1]);
        int message[2] = {0, 0};
        // The parent's write end is closed before this read; otherwise a child that died without
        // writing would leave it waiting forever instead of giving end of file. A short read sets
        // the game port to 0.
        if (::read(pipeFds[0], message, sizeof message) != sizeof message) message[0] = 0;
        ::close(pipeFds[0]);
        ports = {message[0], message[1]};
    }
    ~ChildServer() { Kill(); }
    // May be called again, as the destructor does after an explicit kill. The guard matters
    // because kill with pid -1 would signal every process it may reach. waitpid returns once the
    // child is gone, so the next server does not share the data directory with this one.
    void Kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    ServerPorts ports;

private:
    pid_t _pid = -1;
};

TEST(Persistence, APlayersChangesSurviveAKilledServer) {
    TempDir data, content;
    const std::string prefs = R"({"IntroKey":"2"})";
    std::uint64_t energy = 0, money = 0;
    std::string token;
    {
        ChildServer server(data, content);
        ASSERT_GT(server.ports.game, 0) << "the child server did not start";
        token = SignIn(server.ports.http, "sailor");
        TestClient client(server.ports.game);
        client.SendLogin(token);
        ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGetData));

        // A hand-built protobuf message: field 1 is the key `prefs`, field 2 the value. The
        // value's length takes a single byte, which holds only below 128; here it is 16.
        Bytes storage{0x0A, 0x05, 'p', 'r', 'e', 'f', 's', 0x12, static_cast<std::uint8_t>(prefs.size())};
        storage.insert(storage.end(), prefs.begin(), prefs.end());
        client.SendMessage(kSetData, storage);
        client.SendMessage(kSpin, Bytes{1});
        const auto index = client.Until(OpCode::SessionMessage, kSpin);
        ASSERT_TRUE(index);
        auto profile = client.Until(OpCode::SessionMessage, kGameProfile);
        ASSERT_TRUE(profile);
        client.SendMessage(kAcquire);
        if (const auto claimed = client.Until(OpCode::SessionMessage, kGameProfile, 1s)) profile = claimed;
        energy = VarintField(profile->body, 1).value_or(0);
        money = VarintField(profile->body, 3).value_or(0);
        EXPECT_NE(energy, 50u) << "the spin paid no energy";
        // Every answer above was sent after its change was committed; the kill comes with no warning.
        server.Kill();
    }
    ChildServer again(data, content);
    ASSERT_GT(again.ports.game, 0);
    TestClient client(again.ports.game);
    // No second sign-in: the token issued by the killed server has to be accepted by this one.
    client.SendLogin(token);
    const auto profile = client.Until(OpCode::SessionMessage, kGameProfile);
    ASSERT_TRUE(profile);
    EXPECT_EQ(VarintField(profile->body, 1).value_or(0), energy);
    EXPECT_EQ(VarintField(profile->body, 3).value_or(0), money);
    const auto stored = client.Until(OpCode::SessionMessage, kGetData);
    ASSERT_TRUE(stored);
    EXPECT_EQ(TextFields(stored->body, 2), std::vector<std::string>{prefs});
}

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

TEST(Persistence, ARoomCompletedBeforeAKillStaysComplete) {
    using Velmora::Protocol::Messages;
    TempDir data, content;
    std::string token;
    {
        ChildServer server(data, content, true);
        ASSERT_GT(server.ports.game, 0);
        token = SignIn(server.ports.http, "builder");
        TestClient client(server.ports.game);
        client.SendLogin(token);
        ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGetData));
        Velmora::Protocol::Command money;
        money.set_id("addMoney");
        money.set_value(100000);
        const std::string body = money.SerializeAsString();
        client.SendMessage(Messages::Cheat, Bytes(body.begin(), body.end()));
        ASSERT_TRUE(client.Until(OpCode::SessionMessage, kGameProfile));
        // Each request is answered before the next goes, so that the answers never pile up past the socket's limit.
        bool completed = false;
        // Frames read here are gone for the loop below, so a CompleteRoom that arrives ahead of a
        // Result has to be noted on the way.
        const auto request = [&](int id, const Bytes& body) {
            client.SendMessage(id, body);
            while (const auto frame = client.Next()) {
                completed = completed || frame->messageId == Messages::CompleteRoom;
                if (frame->messageId == Corvex::Messages::Result) return;
            }
        };
        for (int level = 0; level < 5; ++level) {
            for (int piece = 0; piece < 5; ++piece) request(Messages::UpgradeRoom, Int32Body(piece));
            request(Messages::UpgradeWall, {});
        }
        while (!completed) {
            const auto frame = client.Next();
            ASSERT_TRUE(frame) << "the room was never completed";
            completed = frame->messageId == Messages::CompleteRoom;
        }
        const auto ship = client.Until(OpCode::SessionMessage, Messages::Ship);
        ASSERT_TRUE(ship);
        ASSERT_EQ(Velmora::Protocol::Ship::Parse(Text(ship->body)).currentroom(), 1);
        server.Kill();
    }
    ChildServer again(data, content, true);
    TestClient client(again.ports.game);
    client.SendLogin(token);
    const auto profile = client.Until(OpCode::SessionMessage, kGameProfile);
    ASSERT_TRUE(profile);
    const auto game = Velmora::Protocol::GameProfile::Parse(Text(profile->body));
    // Exactly one chest: the prize was neither lost with the process nor paid again at the
    // restart.
    ASSERT_EQ(game.chests_size(), 1);
    EXPECT_EQ(game.chests(0), "RoomUpgradePrize.cabin0");
    const auto ship = client.Until(OpCode::SessionMessage, Messages::Ship);
    ASSERT_TRUE(ship);
    const auto held = Velmora::Protocol::Ship::Parse(Text(ship->body));
    EXPECT_EQ(held.currentroom(), 1);
    for (const auto& piece : held.roomupgrades()) EXPECT_EQ(piece.current(), -1);
}

}  // namespace
}  // namespace sr::server::test
