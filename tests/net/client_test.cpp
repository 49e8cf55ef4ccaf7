/*
 * Exercises the client's whole connection life against a fake server on loopback: login, pings,
 * dispatch, sending and the ways a connection ends. Bytes travel over real sockets, while timers
 * follow a manual clock, so Frame(step) jumps through time-outs and FramesUntil waits for traffic.
 * Checks that something does not happen first run Settle, which gives a late event real time to
 * appear. Login state and events are static members of Client, shared by successive clients, so
 * tests that make a second client must allow for what the first one left behind.
 */
#include "net/client.h"

#include <gmock/gmock.h>

#include "client_fixture.h"
#include "protocol/message_ids.h"

namespace Corvex::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST_F(ClientTest, LogsInWithTheSavedTokenAndReadsThePlayersId) {
    MakeClient();
    std::vector<std::string> heard;
    Client::OnLoginSuccess.Subscribe(_scope, [&] { heard.push_back("event"); });
    Client::RxOnLoginSuccess.Subscribe(_scope, [&] { heard.push_back("command"); });

    // The id is larger than 32 bits can hold, so a narrowing anywhere on its way from the token
    // would show.
    const std::string token = TokenFor(1234567890123);
    _client->Login(token);
    // No frame has run yet: saving the token and reading the id happen inside Login, before the
    // server has answered.
    EXPECT_EQ(_prefs->GetText(Client::TokenKey), token);
    EXPECT_EQ(Client::Id, 1234567890123);
    EXPECT_TRUE(Client::IsAuth());
    ASSERT_TRUE(FramesUntil([] { return Client::LoggedIn.load(); }));
    EXPECT_THAT(heard, ElementsAre("event", "command"));
    const auto frames = _server.Frames();
    ASSERT_FALSE(frames.empty());
    Bytes login = MessagesUtil::LoginRequest(token);
    EXPECT_EQ(frames.front(), login);

    // The same token while logged in: no new connection, no events.
    _client->Login(token);
    Settle();
    EXPECT_EQ(_server.Connections(), 1u);
    EXPECT_EQ(heard.size(), 2u);

    // A later start logs in with the token saved on the device.
    _client.reset();
    // The flag is static and would outlast the destroyed client. Without this reset the wait below
    // could end at once on the old login.
    Client::LoggedIn = false;
    MakeClient();
    _client->Login();
    ASSERT_TRUE(FramesUntil([] { return Client::LoggedIn.load(); }));
    EXPECT_EQ(_server.Connections(), 2u);
}

TEST_F(ClientTest, NoTokenConnectsNothingAndAnEmptyOneIsSavedAsNone) {
    MakeClient();
    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    _client->Login();
    _client->Login(std::string());
    Settle();
    EXPECT_EQ(_server.Connections(), 0u);
    EXPECT_EQ(disconnects, 0);
    EXPECT_FALSE(Client::IsAuth());
    // The empty token is stored, so the key exists although IsAuth is false; having the key does
    // not mean having a usable token.
    EXPECT_TRUE(_prefs->Has(Client::TokenKey));
}

TEST_F(ClientTest, EveryWayAConnectionEndsRunsOneDisconnectOnTheMainThread) {
    struct Case {
        const char* what;
        bool listening;
        std::function<void()> end;
    };
    // Waits for the login frame of the newest connection.
    auto sentLogin = [this, logins = std::make_shared<std::size_t>(0)] {
        // The server keeps the frames of all earlier connections, so a login counts as new when
        // the total has grown. The total sits behind a shared_ptr because the lambda is copied
        // into the cases and into FramesUntil, and the copies must agree.
        if (CountOpcode(0x10) <= *logins) return false;
        *logins = CountOpcode(0x10);
        return true;
    };
    // Each case in a client of its own, one after another in this process.
    const Case cases[] = {{"nobody listens", false, [this] { _client->Login(TokenFor(1)); }},
                          {"the server closes before login", true,
                           [this, sentLogin] {
                               // With the login left unanswered, the drop is certain to hit a
                               // client that is connected but not logged in.
                               _server.answerLogin = false;
                               _client->Login(TokenFor(2));
                               // Waiting for the login frame makes sure there is an open
                               // connection to drop.
                               ASSERT_TRUE(FramesUntil(sentLogin));
                               _server.Drop();
                           }},
                          {"a failed read before login", true,
                           [this, sentLogin] {
                               _server.answerLogin = false;
                               _client->Login(TokenFor(3));
                               ASSERT_TRUE(FramesUntil(sentLogin));
                               _server.Drop(true);
                           }},
                          {"the server closes after login", true,
                           [this] {
                               // The server is shared by all the cases, so the answer that the
                               // earlier ones switched off has to be switched on again.
                               _server.answerLogin = true;
                               LogIn(4);
                               _server.Drop();
                           }},
                          {"close", true, [this] {
                               _server.answerLogin = true;
                               LogIn(5);
                               _client->Close();
                           }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClientSettings settings;
        // The case without a listener relies on nothing accepting connections on loopback port 1,
        // so that the connect itself fails.
        settings.url = c.listening ? _server.Url() : "tcp://127.0.0.1:1";
        _client = std::make_unique<Client>(settings, _prefs.get());
        sr::Scope scope;
        int disconnects = 0;
        bool offThread = false;
        const auto mainThread = std::this_thread::get_id();
        // Subscribed before the case runs, so that a disconnect cannot slip by unheard.
        Client::OnDisconnect.Subscribe(scope, [&] {
            ++disconnects;
            // Stays true once set, so a later call on the right thread cannot hide an earlier one
            // on the wrong thread.
            offThread = offThread || std::this_thread::get_id() != mainThread;
        });
        c.end();
        ASSERT_TRUE(FramesUntil([&] { return disconnects > 0; }));
        // The wait above ends at the first disconnect; these extra frames give a second one the
        // chance to show.
        Settle();
        EXPECT_EQ(disconnects, 1);
        EXPECT_FALSE(offThread);
        EXPECT_FALSE(Client::LoggedIn);
        _client.reset();
    }
}

TEST_F(ClientTest, AConnectThatNeverCompletesIsAbandonedAfterItsTimeOut) {
    // A listener whose backlog is full: the handshake of one more connect is never answered.
    const int full = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads it back for the
    // url.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(full, 0), 0);
    socklen_t size = sizeof address;
    ::getsockname(full, reinterpret_cast<sockaddr*>(&address), &size);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking sockets, because a connect that finds the backlog full would otherwise hang
        // the test itself.
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Gives the system time to settle the fillers in the backlog before the client tries to
    // connect.
    std::this_thread::sleep_for(50ms);
    ClientSettings settings;
    settings.url = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    _client = std::make_unique<Client>(settings, _prefs.get());
    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    _client->Login(TokenFor(1));
    // Thirty steps of 100 ms bring the clock to 3.0 s, the last moment at which the attempt must
    // still be alive.
    for (int poll = 0; poll < 30; ++poll) Frame(100ms);
    Settle(20ms);
    EXPECT_EQ(disconnects, 0) << "still within 3 s";
    ASSERT_TRUE(FramesUntil([&] { return disconnects > 0; }, 100ms, 2s));
    // Leaves room for about two more steps, 3.1 s and 3.2 s, so the time-out has to fire soon
    // after 3 s.
    EXPECT_LT(sr::Clock::UnscaledTime(), sr::Seconds(3.3));
    for (int fd : fillers) ::close(fd);
    ::close(full);
}

TEST_F(ClientTest, PingsEveryIntervalAndClosesWhenAPongIsLate) {
    LogIn();
    int disconnects = 0;
    std::vector<std::int64_t> roundTrips;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    Client::OnPing.Subscribe(_scope, [&](std::int64_t ticks) { roundTrips.push_back(ticks); });

    // Login took no clock time, so this stops 0.1 s short of the 20 s interval and no ping may
    // have gone out.
    Frame(19.9s);
    Settle(30ms);
    EXPECT_EQ(CountOpcode(0x01), 0u);
    Frame(0.1s);
    ASSERT_TRUE(FramesUntil([&] { return roundTrips.size() == 1; }));
    _clock->Advance(5ms);
    EXPECT_EQ(roundTrips.front() >= 0, true);

    // An answered ping keeps the session; an unanswered one closes it 3 s later.
    Frame(3.5s);
    // 3.5 s is beyond the 3 s allowed for a pong, so a watchdog that ignored the answer would have
    // closed the session by now.
    Settle(30ms);
    EXPECT_EQ(disconnects, 0);
    _server.answerPing = false;
    // 3.5 s + 16.5 s make the next full 20 s, so the second ping goes out, this time without an
    // answer.
    Frame(16.5s);
    ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x01) == 2; }));
    Frame(2.9s);
    Settle(30ms);
    EXPECT_EQ(disconnects, 0);
    // 2.9 s + 0.2 s take the silence to 3.1 s, just over the limit.
    Frame(0.2s);
    ASSERT_TRUE(FramesUntil([&] { return disconnects == 1; }));
    EXPECT_FALSE(Client::LoggedIn);

    // No more pings after the session ended.
    Frame(60s);
    // Three ping intervals fit into the 60 s, so a timer that was still running would raise the
    // count above 2.
    Settle(30ms);
    EXPECT_EQ(CountOpcode(0x01), 2u);
}

TEST_F(ClientTest, AnswersTheServersPingEvenBeforeLogin) {
    _server.answerLogin = false;
    MakeClient();
    _client->Login(TokenFor(1));
    // The login frame shows that the connection is up; the ping below then reaches a client still
    // waiting for its login answer.
    ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x10) > 0; }));
    _server.WriteFrame(MessagesUtil::Ping());
    EXPECT_TRUE(FramesUntil([&] { return CountOpcode(0x02) > 0; }));
}

TEST_F(ClientTest, ALoginSuccessStillQueuedWhenTheConnectionDropsLeavesNoSession) {
    _server.answerLogin = false;
    MakeClient();
    _client->Login(TokenFor(1));
    ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x10) > 0; }));
    // The success and the close arrive together: the disconnect runs its first steps before the queued success.
    _server.WriteFrame({0x11});
    _server.Drop();
    // Subscribing after the drop is early enough, because the event is raised on the main thread
    // and no frame runs before the next wait.
    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    ASSERT_TRUE(FramesUntil([&] { return disconnects == 1; }));
    EXPECT_FALSE(Client::LoggedIn);
    // 25 s is longer than the 20 s ping interval, so a timer started by the queued success would
    // have sent a ping.
    Frame(25s);
    Settle(30ms);
    EXPECT_EQ(CountOpcode(0x01), 0u) << "a ping timer outlived the connection";
}

TEST_F(ClientTest, AWatchdogOfAReplacedConnectionLeavesTheNewOneAlone) {
    LogIn(1);
    // Leaves the first connection's ping unanswered, so its watchdog is still counting when the
    // second login replaces it.
    _server.answerPing = false;
    Frame(20s);
    ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x01) == 1; }));
    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    _client->Login(TokenFor(2));  // another token replaces the connection
    // LoggedIn may still be true from the first session, so the wait also asks for the second
    // connection.
    ASSERT_TRUE(FramesUntil([&] { return _server.Connections() == 2 && Client::LoggedIn; }));
    // 5 s is past the old watchdog's 3 s but short of the new connection's first ping at 20 s, so
    // a disconnect here could only come from the old one.
    Frame(5s);
    Settle(50ms);
    EXPECT_EQ(disconnects, 0);
    EXPECT_TRUE(Client::LoggedIn);
}

TEST_F(ClientTest, ARefusedLoginDeletesTheTokenAndKeepsTheConnection) {
    _server.answerLogin = false;
    MakeClient();
    std::vector<LoginFailureReason> reasons;
    Client::OnLoginFailed.Subscribe(_scope, [&](LoginFailureReason r) { reasons.push_back(r); });
    Client::RxOnLoginFailed.Subscribe(_scope, [&](LoginFailureReason r) { reasons.push_back(r); });
    _client->Login(TokenFor(1));
    ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x10) > 0; }));
    // 0x12 refuses the login and the byte after it gives the reason, here 1 for Version.
    _server.WriteFrame({0x12, 0x01});
    ASSERT_TRUE(FramesUntil([&] { return !reasons.empty(); }));
    // The reason appears twice because the event and the command write to the same list.
    EXPECT_THAT(reasons, ElementsAre(LoginFailureReason::Version, LoginFailureReason::Version));
    EXPECT_FALSE(_prefs->Has(Client::TokenKey));
    EXPECT_EQ(Client::Token(), "");
    EXPECT_FALSE(Client::LoggedIn);
    _server.WriteFrame(MessagesUtil::Ping());
    EXPECT_TRUE(FramesUntil([&] { return CountOpcode(0x02) > 0; })) << "the connection stays open";
    EXPECT_EQ(LoginFailedReasonUtil::Code(LoginFailureReason::Version), "login.failure.version");
    // A value outside the enum falls back to the unknown text.
    EXPECT_EQ(LoginFailedReasonUtil::Code(static_cast<LoginFailureReason>(9)), "login.failure.unknown");
}

TEST_F(ClientTest, ATokenThatCannotBeReadIsALoginFailureWithReasonToken) {
    MakeClient();
    std::vector<LoginFailureReason> reasons;
    Client::OnLoginFailed.Subscribe(_scope, [&](LoginFailureReason r) { reasons.push_back(r); });
    // The four tokens fail at different steps: no dots to split at, a payload that does not
    // decode, an id that is a string, and JSON that is not an object.
    for (const std::string& bad :
         std::vector<std::string>{"not a token", "a.!!!.c", "a." + sr::Base64UrlEncode("{\"id\":\"x\"}") + ".c",
                                  "a." + sr::Base64UrlEncode("[1]") + ".c"}) {
        _client->Login(bad);
        ASSERT_TRUE(FramesUntil([&] { return !reasons.empty(); })) << bad;
        EXPECT_EQ(reasons.back(), LoginFailureReason::Token) << bad;
        EXPECT_FALSE(_prefs->Has(Client::TokenKey)) << bad;
        // Emptied so that the next token's wait cannot be satisfied by this token's failure.
        reasons.clear();
    }
    Settle();
    // The token is read before connecting, so none of the bad ones may have reached the server.
    EXPECT_EQ(_server.Connections(), 0u);
}

TEST_F(ClientTest, HandlesOneFrameARenderedFrame) {
    LogIn();
    std::vector<int> ids;
    Client::OnHandleMessage.Subscribe(_scope, [&](int id, const Bytes&) { ids.push_back(id); });
    Bytes burst;
    for (int id : {8193, 8194, 8195}) {
        for (auto b : MessagesUtil::Frame(Session(id))) burst.push_back(b);
    }
    _server.Write(burst);
    // The bytes reach the main thread and are cut into three queued frames; the client has not had a turn yet.
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Runs the main thread's tasks without Frame, because Frame also calls Update, which would
    // take a message off the queue before all three are counted.
    while (EventProcessor::QueuedCount() < 3 && std::chrono::steady_clock::now() < end) {
        sr::MainThread::RunDue();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(EventProcessor::QueuedCount(), 3u);
    // Update handles one queued message a frame, so the count has to grow in step: 1, 2, 3.
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        Frame();
        EXPECT_EQ(ids.size(), frame);
    }
    EXPECT_THAT(ids, ElementsAre(8193, 8194, 8195));
}

TEST_F(ClientTest, DispatchesResultsCompleteJoinAndEveryOtherIdToTheHandlers) {
    LogIn();
    std::vector<std::string> heard;
    Client::OnHandleMessage.Subscribe(_scope, [&](int id, const Bytes& body) {
        heard.push_back("message " + std::to_string(id) + " " + std::string(body.begin(), body.end()));
    });
    Client::AfterOnHandleMessage.Subscribe(_scope, [&] { heard.push_back("after"); });
    // The flag is read inside the command to prove that IsCompleteJoin is already set when the
    // command is raised.
    Client::RxOnCompleteJoin.Subscribe(_scope,
                                       [&] { heard.push_back(Client::IsCompleteJoin.Get() ? "join command" : "?"); });
    Client::OnCompleteJoin.Subscribe(_scope, [&] { heard.push_back("join event"); });

    // A result with nobody listening is parsed and dropped.
    const Protocol::Result result = MakeResult(8200, 1, {{"id", "a"}, {"id", "b"}});
    _server.WriteFrame(Session(Messages::Result, result.SerializeAsString()));
    std::vector<std::string> results;
    _server.WriteFrame(Session(8300, "x"));
    // The two entries are message 8300 and its "after". The result sent before it adds nothing, as
    // results do not pass through OnHandleMessage.
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 2; }));

    Client::OnResult.Subscribe(_scope, [&](int request, int code, const Params& params) {
        results.push_back(std::to_string(request) + " " + std::to_string(code) + " " + params.at("id"));
    });
    std::shared_ptr<const Protocol::Result> commanded;
    Client::RxOnResult.Subscribe(_scope, [&](const std::shared_ptr<const Protocol::Result>& r) { commanded = r; });
    _server.WriteFrame(Session(Messages::Result, result.SerializeAsString()));
    _server.WriteFrame(Session(Messages::Result, "\x0A\x09"));  // no valid result: dropped
    _server.WriteFrame(Session(Messages::CompleteJoin));
    // The client replies to CompleteJoin with an empty message of the same id, and that reply
    // shows the frames before it were handled.
    ASSERT_TRUE(FramesUntil([&] { return !SessionBodies(Messages::CompleteJoin).empty(); }));
    // One entry: the earlier result is not replayed to a late subscriber, and the broken one is
    // dropped. The map keeps the last of the two ids, "b".
    EXPECT_THAT(results, ElementsAre("8200 1 b"));
    ASSERT_TRUE(commanded);
    // Unlike the map, the command hands over the parsed message, with both parameters named id
    // still in it.
    EXPECT_EQ(*commanded, result);
    EXPECT_THAT(heard, ElementsAre("message 8300 x", "after", "join command", "join event"));
    EXPECT_TRUE(Client::IsCompleteJoin.Get());
    EXPECT_EQ(SessionBodies(Messages::CompleteJoin).front(), Bytes{});

    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    _client->Close();
    ASSERT_TRUE(FramesUntil([&] { return disconnects == 1; }));
    EXPECT_FALSE(Client::IsCompleteJoin.Get());
}

TEST_F(ClientTest, SendsSessionMessagesAndRefusesWhatDoesNotFitAFrame) {
    LogIn();
    Client::Send(8201);
    Client::Send(8200, Bytes{0x02});
    Client::Send(MessagesUtil::BuildInt(8321, 1));
    Client::Send(Messages::SetData, Storage("prefs", "{}"));
    Client::Send(70000);                             // an id beyond two bytes: refused
    _client->Write(Bytes(kMaxFrameBody + 1, 0x30));  // a body beyond the length field: refused
    // Sent after the two refused messages, so its arrival also shows that a refusal does not end
    // the connection.
    Client::Send(8202);
    ASSERT_TRUE(FramesUntil([&] { return !SessionBodies(8202).empty(); }));
    EXPECT_THAT(SessionBodies(8201), ElementsAre(Bytes{}));
    EXPECT_THAT(SessionBodies(8200), ElementsAre(Bytes{0x02}));
    // The integer 1 travels as four bytes with the highest first.
    EXPECT_THAT(SessionBodies(8321), ElementsAre(Bytes{0, 0, 0, 1}));
    EXPECT_EQ(SessionBodies(Messages::SetData).size(), 1u);
    // The five are 8201, 8200, 8321, SetData and 8202; anything sent for the refused two would
    // raise the total.
    EXPECT_EQ(_server.Frames().size(), 1u + 5u) << "login, then five session messages";
}

TEST_F(ClientTest, WritesFromTwoThreadsArriveAsWholeFrames) {
    LogIn();
    constexpr int kEach = 300;
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([w] {
            for (int i = 0; i < kEach; ++i) {
                // Sizes run from 1 to 3000 in steps of 37 and wrap round: i = 1 gives 38 bytes, i
                // = 82 gives 35. The fill byte is i modulo 256, so mixed frames show up in length
                // or content.
                Client::Send(8400 + w,
                             Bytes(static_cast<std::size_t>(1 + (i * 37) % 3000), static_cast<std::uint8_t>(i)));
            }
        });
    }
    for (auto& w : writers) w.join();
    ASSERT_TRUE(FramesUntil([&] { return SessionBodies(8400).size() + SessionBodies(8401).size() == 2 * kEach; }));
    for (int w = 0; w < 2; ++w) {
        // Order is checked within one writer's messages; how the two writers interleave is left
        // open.
        const auto bodies = SessionBodies(8400 + w);
        for (int i = 0; i < kEach; ++i) {
            ASSERT_EQ(bodies[static_cast<std::size_t>(i)],
                      Bytes(static_cast<std::size_t>(1 + (i * 37) % 3000), static_cast<std::uint8_t>(i)));
        }
    }
}

TEST_F(ClientTest, RxPingAndCheckAnswerOnTheMainThread) {
    sr::Scope scope;
    std::optional<std::int64_t> withoutClient;
    // With no client there is nothing to measure, so the answer is 0, and it comes on the next
    // frame instead of inside the call.
    Client::RxPing(scope, [&](std::int64_t t) { withoutClient = t; });
    EXPECT_FALSE(withoutClient) << "never inside the call";
    Frame();
    EXPECT_EQ(withoutClient, 0);

    MakeClient();
    bool checked = false;
    // Asked before login, the callback is kept and runs once the login succeeds.
    Client::Check([&] { checked = true; });
    EXPECT_FALSE(checked);
    LogIn();
    EXPECT_TRUE(checked);
    bool now = false;
    // When already logged in, Check calls back before it returns, so no frame is needed here.
    Client::Check([&] { now = true; });
    EXPECT_TRUE(now);

    std::optional<std::int64_t> roundTrip;
    Client::RxPing(scope, [&](std::int64_t t) { roundTrip = t; });
    ASSERT_TRUE(FramesUntil([&] { return roundTrip.has_value(); }));
    EXPECT_GE(*roundTrip, 0);
}

TEST_F(ClientTest, AResumeChecksThatTheServerStillAnswers) {
    LogIn();
    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    // Resuming sends a ping straight away; the clock has not moved, so the regular 20 s timer
    // cannot have sent it.
    _client->OnResume();
    ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x01) == 1; }));
    Settle(50ms);
    // 4 s is past the 3 s limit, so an answered resume check must have stood down its watchdog.
    Frame(4s);
    Settle(30ms);
    EXPECT_EQ(disconnects, 0);
    _server.answerPing = false;
    _client->OnResume();
    // The second check gets no pong, so 3.1 s is enough to close the session.
    Frame(3.1s);
    EXPECT_TRUE(FramesUntil([&] { return disconnects == 1; }));
}

TEST_F(ClientTest, ADevelopmentBuildStartsWithItsTokenOnlyWhenNoneIsSaved) {
    ClientSettings settings;
    settings.developmentBuild = true;
    settings.developmentToken = TokenFor(9);
    MakeClient(settings);
    // The token is stored when the client is made, before any Login call.
    EXPECT_EQ(_prefs->GetText(Client::TokenKey), TokenFor(9));
    // A token that is already saved wins over the one in the settings, so making the next client
    // must not overwrite it.
    _prefs->SetText(Client::TokenKey, TokenFor(10));
    MakeClient(settings);
    EXPECT_EQ(_prefs->GetText(Client::TokenKey), TokenFor(10));
}

TEST_F(ClientTest, SettingsComeFromTheTestPrefixWhenTestModeIsOn) {
    const std::map<std::string, std::string> build = {
        {"corvex.url", "tcp://live:1"}, {"corvex.test.url", "tcp://test:2"}, {"corvex.test.baseUrl", "http://test:3"}};
    std::map<std::string, std::string> user = {{"corvex.test", "true"}};
    auto lookup = [](const std::map<std::string, std::string>& table) {
        // The closure refers to the table without copying it, so `build` and `user` must outlive
        // each Read call that uses them.
        return [&table](const std::string& key) -> std::optional<std::string> {
            const auto it = table.find(key);
            return it == table.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    const auto test = ClientSettings::Read(lookup(build), lookup(user));
    EXPECT_TRUE(test.testMode);
    EXPECT_EQ(test.url, "tcp://test:2");
    EXPECT_EQ(test.baseUrl, "http://test:3");
    // A key with no entry under the test prefix reads as empty here.
    EXPECT_EQ(test.publicKey, "");
    // Clearing the user table turns test mode off, so the next Read takes its url from the key
    // without the test prefix.
    user.clear();
    const auto live = ClientSettings::Read(lookup(build), lookup(user));
    EXPECT_EQ(live.url, "tcp://live:1");
    // The build sets a base url under the test prefix alone, so live mode must use the default and
    // not borrow that one.
    EXPECT_EQ(live.baseUrl, ClientSettings{}.baseUrl);
}

}  // namespace
}  // namespace Corvex::test
