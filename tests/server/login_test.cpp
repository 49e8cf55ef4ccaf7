/*
 * Plays a client on the game port and checks what the server answers to logins, pings, logouts and
 * malformed frames. Where a login is needed, the test gets a token over HTTP with SignIn, sends it
 * on a TestClient connection and reads the state push that follows. The get-data message ends that
 * push, so tests wait for it before sending frames that need a finished login. Each test has its
 * own server and folders, so player ids start again at 1000.
 */
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int kCompleteJoin = 6;
constexpr int kGetData = 14;
constexpr int kSetData = 15;
constexpr int kGameProfile = 8193;
constexpr int kProfile = 8194;
constexpr int kSpin = 8200;

// The folders are declared before the server, so they are destroyed after it.
class LoginTest : public testing::Test {
protected:
    void SetUp() override {
        server = LocalServer::Start(TestOptions(data, content));
        ports = server->Ports();
    }
    TempDir data, content;
    std::unique_ptr<LocalServer> server;
    ServerPorts ports;
};

// Encodes without padding, six bits at a time from the top. For "a" (97) the loop emits 97 >> 2 =
// 24, which is 'Y', and two bits stay; the last step shifts them up to 16, which is 'Q', giving
// "YQ".
std::string Base64Url(const std::string& text) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    // Unsigned, because a byte above 127 read as negative would overwrite the bits still waiting
    // in value.
    for (unsigned char c : text) {
        // Old bits may fall off the top: at most four waiting bits are still needed here.
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += digits[(value >> bits) & 63];
        }
    }
    if (bits > 0) out += digits[(value << (6 - bits)) & 63];
    return out;
}

// The signed token with its payload swapped for one that names another player.
std::string Tampered(const std::string& token, std::int64_t id) {
    const auto first = token.find('.');
    const auto second = token.find('.', first + 1);
    // The last piece starts at the second dot, so the original signature stays and no longer fits
    // the payload.
    return token.substr(0, first + 1) + Base64Url(R"({"id":)" + std::to_string(id) + "}") + token.substr(second);
}

TEST_F(LoginTest, ASignedTokenLogsInAndTheStatePushFollows) {
    const std::string token = SignIn(ports.http, "guest-1");
    TestClient client(ports.game);
    client.SendLogin(token);
    const auto success = client.Next();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->opcode, OpCode::LoginSuccess);

    std::vector<int> ids;
    // Reads up to the get-data message, with at most 2 s for each frame; a push that stops early
    // fails at the ASSERT instead of looping.
    while (ids.empty() || ids.back() != kGetData) {
        const auto frame = client.Next(2s);
        ASSERT_TRUE(frame) << "the push stopped after " << ids.size() << " messages";
        ids.push_back(frame->messageId);
        if (frame->messageId == kGameProfile) {
            EXPECT_EQ(VarintField(frame->body, 1), 50u) << "energy of a new player";
        }
        if (frame->messageId == kProfile) {
            EXPECT_EQ(VarintField(frame->body, 1), 1000u);
        }
        if (frame->messageId == kGetData) {
            EXPECT_EQ(TextFields(frame->body, 1), std::vector<std::string>{"prefs"});
        }
    }
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids.front(), kGameProfile);
    // The complete join comes before the own profile and the preferences, which close the client's busy overlay.
    const auto join = std::find(ids.begin(), ids.end(), kCompleteJoin);
    ASSERT_NE(join, ids.end());
    EXPECT_LT(join - ids.begin(), std::find(ids.begin(), ids.end(), kProfile) - ids.begin());
    EXPECT_LE(ids.size(), 90u);
}

TEST_F(LoginTest, RefusesATamperedTokenAWrongVersionAndAStranger) {
    const std::string token = SignIn(ports.http, "guest-1");
    SignIn(ports.http, "guest-2");  // player 1001 exists, so only the signature can refuse it
    struct Case {
        std::string name;
        std::string token;
        std::uint8_t version;
        std::uint8_t reason;
    };
    // Reason 2 stands for a refused token, 1 for a wrong version. The last row carries a valid
    // token, so only its version can be at fault.
    const Case cases[] = {
        {"payload of another player", Tampered(token, 1001), 1, 2},
        {"cut signature", token.substr(0, token.size() - 3), 1, 2},
        {"no token", "", 1, 2},
        {"not a token", "hello", 1, 2},
        {"unsigned", "eyJhbGciOiJub25lIn0.eyJpZCI6MTAwMH0.", 1, 2},
        {"old version", token, 2, 1},
    };
    for (const auto& c : cases) {
        TestClient client(ports.game);
        client.SendLogin(c.token, c.version);
        const auto answer = client.Next();
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->opcode, OpCode::LoginFailure) << c.name;
        EXPECT_EQ(answer->body, Bytes{c.reason}) << c.name;
    }
}

TEST_F(LoginTest, AnswersPingsAndLogoutsAtOnce) {
    TestClient client(ports.game);
    client.SendRaw(Frame(OpCode::Ping));  // before login too
    const auto pong = client.Next();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, OpCode::Pong);
    client.SendRaw(Frame(OpCode::LogoutRequest));
    EXPECT_TRUE(client.Until(OpCode::LogoutSuccess));
    EXPECT_TRUE(client.ClosedWithin(2s));
}

TEST_F(LoginTest, BadFramesCostOnlyTheirOwnConnection) {
    TestClient good(ports.game);
    good.SendLogin(SignIn(ports.http, "good"));
    ASSERT_TRUE(good.Until(OpCode::SessionMessage, kGetData));

    // A second identity, since a login as the same player would close the good connection.
    const std::string token = SignIn(ports.http, "bad");
    struct Case {
        std::string name;
        bool login;
        Bytes bytes;
    };
    const Case cases[] = {
        {"message before login", false, SessionFrame(kSpin, Bytes{1})},
        {"frame too long", true, Bytes{0xFF, 0xFF, 0xFF, 0x30}},
        {"message without its id", true, Frame(OpCode::SessionMessage, Bytes{0x20})},
    };
    for (const auto& c : cases) {
        TestClient bad(ports.game);
        if (c.login) {
            bad.SendLogin(token);
            // The whole push is read first, so the bad frame arrives on a connection whose login
            // is finished.
            ASSERT_TRUE(bad.Until(OpCode::SessionMessage, kGetData)) << c.name;
        }
        bad.SendRaw(c.bytes);
        EXPECT_TRUE(bad.ClosedWithin(2s)) << c.name;
    }

    // Broken bodies are refused without closing anything.
    TestClient odd(ports.game);
    odd.SendLogin(token);
    ASSERT_TRUE(odd.Until(OpCode::SessionMessage, kGetData));
    odd.SendMessage(kSetData, Bytes{0x0A, 0x7F, 'p'});  // a key longer than the body
    odd.SendMessage(kSpin, Bytes{});                    // a spin without its bet
    odd.SendMessage(kSpin, Bytes{1, 2, 3});
    odd.SendMessage(0x2FFF, Bytes{1});
    odd.SendMessage(8272, Bytes{0xFF, 0xFE, 'x'});  // a note that is not UTF-8 is stored, not fatal
    odd.SendRaw(Frame(static_cast<OpCode>(0x77)));
    // Sent last on the same connection, so the pong shows that it survived the frames before it.
    odd.SendRaw(Frame(OpCode::Ping));
    EXPECT_TRUE(odd.Until(OpCode::Pong));

    good.SendRaw(Frame(OpCode::Ping));
    EXPECT_TRUE(good.Until(OpCode::Pong)) << "another player's bad frames touched this one";
}

TEST_F(LoginTest, ANewLoginReplacesTheOldConnection) {
    const std::string token = SignIn(ports.http, "twice");
    TestClient first(ports.game);
    first.SendLogin(token);
    ASSERT_TRUE(first.Until(OpCode::SessionMessage, kGetData));
    TestClient second(ports.game);
    // A new sign-in gives a different token for the same player, so it is the player, not the
    // token, that decides which connection is replaced.
    second.SendLogin(SignIn(ports.http, "twice"));
    ASSERT_TRUE(second.Until(OpCode::SessionMessage, kGetData));
    EXPECT_TRUE(first.ClosedWithin(2s));
    second.SendRaw(Frame(OpCode::Ping));
    EXPECT_TRUE(second.Until(OpCode::Pong));
}

TEST_F(LoginTest, EachSessionsOwnProfileDiffers) {
    const std::string token = SignIn(ports.http, "again");
    std::vector<Bytes> profiles;
    for (int session = 0; session < 2; ++session) {
        // The client ends with each pass, so the two sessions follow one another rather than
        // overlap.
        TestClient client(ports.game);
        client.SendLogin(token);
        const auto profile = client.Until(OpCode::SessionMessage, kProfile);
        ASSERT_TRUE(profile);
        profiles.push_back(profile->body);
    }
    EXPECT_NE(profiles[0], profiles[1]);
    // Field 3 has to grow from one session to the next. If it is missing from the second profile
    // it reads as 0 and the check fails.
    EXPECT_GT(VarintField(profiles[1], 3).value_or(0), VarintField(profiles[0], 3).value_or(0));
}

}  // namespace
}  // namespace sr::server::test
