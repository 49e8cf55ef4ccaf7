#include "net/proto_parser.h"

#include <deque>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvex {
namespace {

using testing::ElementsAre;
using Sizes = std::vector<std::size_t>;

// A parser whose frames wait in a list of our own, so a test sees what each read queued.
struct Harness {
    std::deque<std::function<void()>> queued;
    ProtoParser parser{[this](std::function<void()> action) { queued.push_back(std::move(action)); }};
    sr::Scope scope;
    std::vector<std::string> seen;

    Harness() {
        parser.OnPing.Subscribe(scope, [this] { seen.push_back("ping"); });
        parser.OnPong.Subscribe(scope, [this] { seen.push_back("pong"); });
        parser.OnLoginSuccess.Subscribe(scope, [this] { seen.push_back("login"); });
        parser.OnLogoutSuccess.Subscribe(scope, [this] { seen.push_back("logout"); });
        parser.OnLoginFailure.Subscribe(scope, [this](LoginFailureReason reason) {
            seen.push_back("failure " + std::to_string(static_cast<int>(reason)));
        });
        parser.OnSessionMessage.Subscribe(scope, [this](int id, const Bytes& body) {
            seen.push_back("session " + std::to_string(id) + " " + Hex(body));
        });
        parser.OnChannelJoin.Subscribe(scope, [this](const Bytes& id, const std::string& external) {
            seen.push_back("join " + Hex(id) + " '" + external + "'");
        });
        parser.OnChannelLeave.Subscribe(scope, [this](const Bytes& id) { seen.push_back("leave " + Hex(id)); });
        parser.OnChannelMessage.Subscribe(scope, [this](const Bytes& id, int message, const Bytes& body) {
            seen.push_back("channel " + Hex(id) + " " + std::to_string(message) + " " + Hex(body));
        });
        parser.OnUnhandled.Subscribe(scope,
                                     [this](std::uint8_t op) { seen.push_back("unknown " + std::to_string(op)); });
    }

    static std::string Hex(const Bytes& bytes) {
        std::string out;
        for (auto b : bytes) out += fmt::format("{:02x}", b);
        return out;
    }

    // Feeds the bytes in reads of the given sizes; returns how many frames each read queued.
    std::vector<std::size_t> Feed(const Bytes& bytes, const Sizes& reads) {
        std::vector<std::size_t> perRead;
        std::size_t at = 0;
        for (auto size : reads) {
            const std::size_t before = queued.size();
            parser.Receive(bytes.data() + at, size);
            at += size;
            perRead.push_back(queued.size() - before);
        }
        return perRead;
    }

    // Runs every queued frame; a frame whose handling throws is counted and dropped, as the event queue does.
    int RunAll() {
        int dropped = 0;
        while (!queued.empty()) {
            auto action = std::move(queued.front());
            queued.pop_front();
            try {
                action();
            } catch (const FrameError&) {
                ++dropped;
            }
        }
        return dropped;
    }
};

TEST(FrameParser, CutsTheSameFramesHoweverTheBytesArrive) {
    const Bytes pingThenPong = {0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x02};
    struct Case {
        Sizes reads;
        std::vector<std::size_t> queuedPerRead;
    };
    for (const auto& c :
         {Case{{8}, {2}}, Case{{2, 3, 3}, {0, 1, 1}}, Case{{1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 1}},
          Case{{3, 5}, {0, 2}}, Case{{7, 1}, {1, 1}}}) {
        Harness h;
        EXPECT_EQ(h.Feed(pingThenPong, c.reads), c.queuedPerRead) << testing::PrintToString(c.reads);
        EXPECT_EQ(h.RunAll(), 0);
        EXPECT_THAT(h.seen, ElementsAre("ping", "pong")) << testing::PrintToString(c.reads);
        EXPECT_EQ(h.parser.RemainingBytes(), 0);
    }
}

TEST(FrameParser, ABodyOfSeveralReadsIsQueuedWhenItsLastByteArrives) {
    Bytes big = {0x00, 0x40, 0x03, 0x30, 0x20, 0x08};  // 16,387 bytes: opcode, id 8200, 16,384 bytes of body
    big.resize(3 + 0x4003, 0xAB);
    big.insert(big.end(), {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x11});  // an empty frame, then a login success
    Harness h;
    Sizes reads(big.size() / 8192, 8192);
    reads.push_back(big.size() % 8192);
    const auto perRead = h.Feed(big, reads);
    EXPECT_EQ(perRead.back(), 2u);
    EXPECT_EQ(h.RunAll(), 0);
    ASSERT_EQ(h.seen.size(), 2u);
    EXPECT_TRUE(h.seen[0].starts_with("session 8200 abab"));
    EXPECT_EQ(h.seen[0].size(), std::string("session 8200 ").size() + 2 * 0x4000);
    EXPECT_EQ(h.seen[1], "login");
}

TEST(FrameParser, HandsEachOpcodeItsFieldsAndDropsFramesTooShortForThem) {
    Harness h;
    const Bytes stream = {
        0x00, 0x00, 0x05, 0x30, 0x20, 0x08, 0x00, 0x00,              // session 8200, body 00 00
        0x00, 0x00, 0x03, 0x30, 0x20, 0x09,                          // session 8201, no body
        0x00, 0x00, 0x02, 0x12, 0x01,                                // login failure, Version
        0x00, 0x00, 0x01, 0x12,                                      // login failure without its reason: dropped
        0x00, 0x00, 0x02, 0x30, 0x20,                                // session without a whole id: dropped
        0x00, 0x00, 0x07, 0x50, 0x00, 0x02, 'a',  'b',  0x01, 0x02,  // join: external "ab", id 01 02
        0x00, 0x00, 0x05, 0x50, 0x00, 0x09, 'x',  'y',               // join whose count exceeds the rest
        0x00, 0x00, 0x03, 0x50, 0x00, 0x00,                          // join with n = 0: empty external data and id
        0x00, 0x00, 0x03, 0x51, 0x01, 0x02,                          // leave 01 02
        0x00, 0x00, 0x07, 0x52, 0x00, 0x02, 0x01, 0x02, 0x00, 0x07,  // channel 01 02, message 7, no body
        0x00, 0x00, 0x01, 0x10,                                      // a client's opcode from the server: unknown
        0x00, 0x00, 0x01, 0x40,                                      // likewise
        0x00, 0x00, 0x01, 0xEE,                                      // unknown
        0x00, 0x00, 0x01, 0x41,                                      // logout success
    };
    h.parser.Receive(stream);
    EXPECT_EQ(h.RunAll(), 2);
    EXPECT_THAT(h.seen, ElementsAre("session 8200 0000", "session 8201 ", "failure 1", "join 0102 'ab'", "join  'xy'",
                                    "join  ''", "leave 0102", "channel 0102 7 ", "unknown 16", "unknown 64",
                                    "unknown 238", "logout"));
}

TEST(FrameParser, AFrameQueuedBeforeTheParserEndsIsNotHandled) {
    std::deque<std::function<void()>> queued;
    bool heard = false;
    {
        ProtoParser parser{[&](std::function<void()> action) { queued.push_back(std::move(action)); }};
        sr::Scope scope;
        parser.OnPing.Subscribe(scope, [&] { heard = true; });
        parser.Receive(Bytes{0x00, 0x00, 0x01, 0x01});
    }
    ASSERT_EQ(queued.size(), 1u);
    queued.front()();
    EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace Corvex
