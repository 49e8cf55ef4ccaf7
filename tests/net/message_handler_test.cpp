/*
 * Pins the order in which registered handlers hear their hooks by letting two of them write to one
 * shared log. Both register after the login, the server sends four messages, and then one handler
 * unregisters before the client closes.
 */
#include "net/message_handler.h"

#include <gmock/gmock.h>

#include "client_fixture.h"
#include "protocol/message_ids.h"

namespace Corvex::test {
namespace {

using testing::ElementsAre;

// Writes down every hook in the order the client calls them.
struct Journal : MessageHandler {
    std::string name;
    std::vector<std::string>* log;
    bool throwOn8301 = false;
    Journal(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}

    void Init() override { log->push_back(name + " init"); }
    void Dispose() override { log->push_back(name + " dispose"); }
    void OnHandleMessage(int id, const Bytes&) override {
        log->push_back(name + " message " + std::to_string(id));
        // Thrown after the entry is written, so the failing call itself still shows in the log.
        if (throwOn8301 && id == 8301) throw std::runtime_error("handler failed");
    }
    void AfterOnHandleMessage() override { log->push_back(name + " after"); }
    void OnResult(int request, int code, const Params&) override {
        log->push_back(name + " result " + std::to_string(request) + " " + std::to_string(code));
    }
    void OnCompleteJoin() override { log->push_back(name + " complete join"); }
    void OnDisconnect() override { log->push_back(name + " disconnect"); }
};

TEST_F(ClientTest, HandlersHearEveryMessageInTheOrderTheyStarted) {
    // The journals keep a pointer to this log, so it is declared first and outlives them.
    std::vector<std::string> log;
    Journal first("first", &log);
    Journal second("second", &log);
    first.throwOn8301 = true;
    LogIn();
    first.Register();
    second.Register();
    // A result and a completed join reach their own hooks: the expected log has neither a
    // "message" nor an "after" entry for them.
    for (const Bytes& body : {Session(8300), Session(8301), Session(Messages::Result, ResultBytes(8200, 0)),
                              Session(Messages::CompleteJoin)}) {
        _server.WriteFrame(body);
    }
    ASSERT_TRUE(FramesUntil([&] { return !SessionBodies(Messages::CompleteJoin).empty(); }));
    // A handler that fails ends that message's round; the next message reaches everyone again.
    EXPECT_THAT(log, ElementsAre("first init", "second init", "first message 8300", "second message 8300",
                                 "first after", "second after", "first message 8301", "first result 8200 0",
                                 "second result 8200 0", "first complete join", "second complete join"));
    log.clear();
    second.Unregister();
    _client->Close();
    // The log also receives "second dispose", so a non-empty log is not enough to end the wait; it
    // looks for the last expected entry.
    ASSERT_TRUE(FramesUntil([&] { return !log.empty() && log.back() == "first disconnect"; }));
    EXPECT_THAT(log, ElementsAre("second dispose", "first disconnect"));
}

}  // namespace
}  // namespace Corvex::test
