/*
 * Checks how channels are joined, fed, left and bound to holders and handlers, using raw frames
 * written by a fake server. Deliver pushes a frame through the client and returns once it has been
 * handled, so the tests can assert straight afterwards. A holder picks up a joined channel by its
 * external data, and a handler that follows the holder hears that channel's traffic. Subscriptions
 * and Follow calls come before the join frame, because the join is reported while the frame is
 * being delivered.
 */
#include "net/channel.h"

#include <gmock/gmock.h>

#include "client_fixture.h"
#include "net/channel_handler.h"
#include "net/channel_holder.h"
#include "protocol/message_ids.h"

namespace Corvex::test {
namespace {

using testing::ElementsAre;

// Builds opcode 0x50, a two-byte length, the external data and then the id. The id has no length
// of its own because it runs to the end of the frame: "abc" with 01 02 gives 1 + 2 + 3 + 2 = 8
// bytes.
Bytes JoinFrame(const std::string& external, const Bytes& id) {
    Bytes body = {0x50};
    MessagesUtil::WriteShort(body, static_cast<std::uint16_t>(external.size()));
    body.insert(body.end(), external.begin(), external.end());
    body.insert(body.end(), id.begin(), id.end());
    return body;
}

Bytes ChannelFrame(const Bytes& id, int message, const std::string& data) {
    Bytes body = MessagesUtil::ChannelMessage(id, MessagesUtil::BuildRaw(message, data));
    return body;
}

// Records what reaches it through the channel it is bound to.
struct Recorder : ChannelHandler {
    std::vector<std::string> heard;
    void OnJoin() override { heard.push_back("join " + Channel()->ExternalData); }
    void OnLeave() override { heard.push_back("leave"); }
    void OnHandleMessage(int id, const Bytes& data) override {
        heard.push_back("message " + std::to_string(id) + " " + std::string(data.begin(), data.end()));
    }
    void OnResult(int request, int code, const Params& params) override {
        heard.push_back("result " + std::to_string(request) + " " + std::to_string(code) + " " + params.at("id"));
    }
};

class ChannelTest : public ClientTest {
protected:
    // Sends `body` and a ping behind it, and runs frames until the pong for it is out.
    void Deliver(const Bytes& body) {
        // Counted before writing, so a pong from an earlier call cannot end the wait. Frames are
        // handled in order, so a new pong means that `body` has had its turn.
        const std::size_t pongs = CountOpcode(0x02);
        _server.WriteFrame(body);
        _server.WriteFrame(MessagesUtil::Ping());
        ASSERT_TRUE(FramesUntil([&] { return CountOpcode(0x02) > pongs; }));
        Settle(std::chrono::milliseconds(10));
    }
};

TEST_F(ChannelTest, DeliversMessagesAndResultsToTheJoinedChannel) {
    LogIn();
    std::vector<std::string> heard;
    std::shared_ptr<Channel> joined;
    Client::OnJoin.Subscribe(_scope, [&](const std::shared_ptr<Channel>& c) { joined = c; });
    Deliver(JoinFrame("abc", {0x01, 0x02}));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->ToString(), "Channel (01-02) abc");
    joined->OnMessage.Subscribe(_scope, [&](int id, const Bytes& data) {
        heard.push_back("message " + std::to_string(id) + " " + std::string(data.begin(), data.end()));
    });
    joined->OnResult.Subscribe(_scope, [&](int request, int code, const Params& params) {
        heard.push_back("result " + std::to_string(request) + " " + std::to_string(code) + " " + params.at("id"));
    });

    Deliver(ChannelFrame({0x01, 0x02}, 7, "hi"));  // another copy of the same id bytes
    // A result inside a channel goes to OnResult instead of OnMessage, and of two parameters with
    // the same name the last one wins, hence "b".
    Deliver(ChannelFrame({0x01, 0x02}, Messages::Result, ResultBytes(8200, 0, {{"id", "a"}, {"id", "b"}})));
    Deliver(ChannelFrame({0x09}, 7, "not joined"));
    Deliver(Session(Messages::ChannelRoute, RouteBytes(8, std::string("\x01\x02", 2), "routed")));
    Deliver(Session(Messages::ChannelRoute, RouteBytes(8, "zz", "stray")));
    EXPECT_THAT(heard, ElementsAre("message 7 hi", "result 8200 0 b", "message 8 routed"));

    // Sending inside the channel, and asking to join or leave by number.
    joined->Send(8300, Bytes{0x05});
    joined->Leave();
    Client::Join(77);
    // Sent last as a marker: once 8997 has arrived, the frames sent before it have arrived too.
    Client::Send(8997);
    ASSERT_TRUE(FramesUntil([&] { return !SessionBodies(8997).empty(); }));
    std::vector<Bytes> channelFrames;
    for (const auto& frame : _server.Frames()) {
        if (frame[0] == 0x52) channelFrames.push_back(frame);
    }
    // After 0x52 come the id length 0 2, the id 1 2 and the message number. 8300 is 0x206C and
    // carries the payload 05; the leave is message 3 with no payload.
    EXPECT_THAT(channelFrames, ElementsAre(Bytes{0x52, 0, 2, 1, 2, 0x20, 0x6C, 0x05}, Bytes{0x52, 0, 2, 1, 2, 0, 3}));
    EXPECT_THAT(SessionBodies(Messages::Join), ElementsAre(Bytes{0x10, 77}));
}

TEST_F(ChannelTest, ADisconnectLeavesEveryChannelAndUnbindsItsHolder) {
    LogIn();
    ChannelHolder holder;
    holder.ExternalData = "race";
    holder.Create();
    std::vector<std::string> scene;
    holder.OnJoin.Subscribe(_scope, [&] { scene.push_back("holder join"); });
    holder.OnLeave.Subscribe(_scope, [&] { scene.push_back("holder leave"); });
    ChannelHolder other;
    other.ExternalData = "Race";  // external data compares exactly
    other.Create();
    Recorder recorder;
    recorder.Follow(&holder);

    Deliver(JoinFrame("race", {0x01}));
    Deliver(JoinFrame("chat", {0x02}));
    EXPECT_THAT(scene, ElementsAre("holder join"));
    EXPECT_FALSE(other.Channel.Get());
    other.Leave();  // unbound: sends nothing

    std::vector<std::string> order;
    Client::OnLeave.Subscribe(_scope,
                              [&](const std::shared_ptr<Channel>& c) { order.push_back("leave " + c->ExternalData); });
    Client::OnDisconnect.Subscribe(_scope, [&] { order.push_back("disconnect"); });
    Client::RxOnDisconnect.Subscribe(_scope, [&] { order.push_back("command"); });
    _client->Close();
    ASSERT_TRUE(FramesUntil([&] { return order.size() == 4; }));
    // Channels are left in the order they were joined and before the disconnect is announced.
    // "chat" is reported as well, although no holder took it.
    EXPECT_THAT(order, ElementsAre("leave race", "leave chat", "disconnect", "command"));
    EXPECT_THAT(scene, ElementsAre("holder join", "holder leave"));
    EXPECT_FALSE(holder.Channel.Get());
    EXPECT_THAT(recorder.heard, ElementsAre("join race", "leave"));
    EXPECT_FALSE(recorder.Channel());
    // Neither the unbound holder's Leave nor the leaves caused by the disconnect may send a
    // channel frame.
    EXPECT_EQ(CountOpcode(0x52), 0u);
}

TEST_F(ChannelTest, AHandlerRebindingToASecondChannelHearsOnlyThatOne) {
    LogIn();
    ChannelHolder holder;
    holder.ExternalData = "race";
    holder.Create();
    auto recorder = std::make_unique<Recorder>();
    recorder->Follow(&holder);
    Deliver(JoinFrame("race", {0x01}));
    Deliver(JoinFrame("race", {0x02}));  // the holder takes the second channel with the same data
    Deliver(ChannelFrame({0x01}, 7, "first"));
    Deliver(ChannelFrame({0x02}, 7, "second"));
    // Rebinding calls OnJoin again without an OnLeave in between. "first" is missing because the
    // handler had already moved to channel 02 when it arrived.
    EXPECT_THAT(recorder->heard, ElementsAre("join race", "join race", "message 7 second"));

    // After the handler is gone, its channel's traffic reaches nobody.
    const auto channel = recorder->Channel();
    // The local `channel` pointer keeps the channel alive past its handler, so its subscriber
    // count can still be read below.
    recorder.reset();
    Deliver(ChannelFrame({0x02}, 7, "after"));
    EXPECT_EQ(channel->OnMessage.SubscriberCount(), 0u);
}

TEST_F(ChannelTest, ARoutedMessageStillQueuedWhenItsChannelIsLeftIsDeliveredSafely) {
    LogIn();
    std::shared_ptr<Channel> joined;
    Client::OnJoin.Subscribe(_scope, [&](const std::shared_ptr<Channel>& c) { joined = c; });
    Deliver(JoinFrame("abc", {0x01}));
    ASSERT_TRUE(joined);
    std::vector<std::string> heard;
    joined->OnMessage.Subscribe(_scope, [&](int id, const Bytes&) { heard.push_back(std::to_string(id)); });
    std::weak_ptr<Channel> weak = joined;
    // Drops the test's own reference, so that `weak` expires as soon as the client lets go of the
    // channel.
    joined.reset();
    Bytes both = MessagesUtil::Frame(Session(Messages::ChannelRoute, RouteBytes(8, "\x01", "x")));
    const Bytes leave = MessagesUtil::Frame({0x51, 0x01});
    both.insert(both.end(), leave.begin(), leave.end());
    // One write carries both frames, so the leave can already be waiting behind the routed message
    // when that message is handled.
    _server.Write(both);
    // The body is itself a ping, so two pings follow the pair; the first new pong is enough to end
    // the wait.
    Deliver(MessagesUtil::Ping());
    EXPECT_THAT(heard, ElementsAre("8"));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Channel(nullptr, {0x0A, 0xFF}, "abc").ToString(), "Channel (0A-FF) abc");
    EXPECT_EQ(Channel(nullptr, {}, "abc").ToString(), "Channel () abc");
}

}  // namespace
}  // namespace Corvex::test
