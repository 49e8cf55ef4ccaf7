/*
 * Follows a preferences document both ways between the storage handler and the server. A pushed
 * document is published to subscribers; a change through SetPrefs is published too and, while
 * connected, sent back whole. The fixture writes down each published document as text, and the
 * tests compare that list with what the server received.
 */
#include "net/storage_handler.h"

#include <gmock/gmock.h>

#include "client_fixture.h"
#include "protocol/message_ids.h"

namespace Corvex::test {
namespace {

using namespace std::chrono_literals;

class StorageHandlerTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        _storage.Register();
        // A null pointer means there is no document and is noted as "none", which keeps it apart
        // from an empty document, "{}".
        StorageHandler::Prefs.Subscribe(_scope, [this](const std::shared_ptr<sr::Json>& prefs) {
            _published.push_back(prefs ? sr::WriteJson(*prefs) : "none");
        });
        StorageHandler::OnPrefsRecieved.Subscribe(_scope, [this] { ++_received; });
    }

    // Needs _marker registered, or the count never rises and the wait fails. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    void Push(const std::string& key, const std::string& value) {
        _server.WriteFrame(Session(Messages::GetData, Storage(key, value).SerializeAsString()));
        _server.WriteFrame(Session(8999));  // a marker behind it, so the test knows it has been handled
        // Comparing with the count before the wait keeps a marker from an earlier Push from ending
        // this one.
        const std::size_t before = _markers;
        ASSERT_TRUE(FramesUntil([&] { return _markers > before; }));
    }

    std::vector<std::string> SentDocuments() {
        std::vector<std::string> out;
        for (const auto& body : SessionBodies(Messages::SetData)) {
            const auto data = Protocol::StorageData::Parse(std::string(body.begin(), body.end()));
            EXPECT_EQ(data.Key(), "prefs");
            out.push_back(data.Value());
        }
        return out;
    }

    struct Marker : MessageHandler {
        std::size_t* count;
        explicit Marker(std::size_t* c) : count(c) {}
        void OnHandleMessage(int id, const Bytes&) override {
            if (id == 8999) ++*count;
        }
    };

    StorageHandler _storage;
    std::size_t _markers = 0;
    Marker _marker{&_markers};
    std::vector<std::string> _published;
    int _received = 0;
};

TEST_F(StorageHandlerTest, PublishesTheServersDocumentAndDropsWhatIsNoObject) {
    _marker.Register();
    LogIn();
    Push("prefs", "{\"IntroKey\":\"1\",\"readCards\":[3,4]}");
    Push("other", "{\"x\":1}");  // another key: nothing
    Push("prefs", "not json");   // dropped, the document stays
    Push("prefs", "[1,2]");      // valid JSON that is no object: dropped
    Push("prefs", "\"text\"");   // likewise
    Push("prefs", "");           // empty: an empty document
    Push("prefs", "null");       // a new player's document
    // Three pushes are accepted: the first, the empty one and null. Each raises the received
    // event, but the last two both leave an empty document, so "{}" is published once.
    EXPECT_THAT(_published, testing::ElementsAre("none", "{\"IntroKey\":\"1\",\"readCards\":[3,4]}", "{}"));
    EXPECT_EQ(_received, 3);
    ASSERT_TRUE(StorageHandler::Prefs.Get());
    EXPECT_TRUE(StorageHandler::Prefs.Get()->is_object());

    int disconnects = 0;
    Client::OnDisconnect.Subscribe(_scope, [&] { ++disconnects; });
    _client->Close();
    ASSERT_TRUE(FramesUntil([&] { return disconnects == 1; }));
    // Closing the connection takes the document away, so subscribers hear "none" again.
    EXPECT_EQ(_published.back(), "none");
}

TEST_F(StorageHandlerTest, EveryWriteSendsTheWholeDocumentAndNotifies) {
    _marker.Register();
    LogIn();
    StorageHandler::SetPrefs("IntroKey", "1");  // before any document: a document of its own
    StorageHandler::SetPrefs("IntroKey", "1");  // the same value again still notifies
    StorageHandler::SetPrefs("FixEngineKey", "1");
    // Sent behind the writes on the same connection, so once it has arrived, they have too.
    Client::Send(8998);
    ASSERT_TRUE(FramesUntil([&] { return !SessionBodies(8998).empty(); }));
    EXPECT_THAT(SentDocuments(), testing::ElementsAre("{\"IntroKey\":\"1\"}", "{\"IntroKey\":\"1\"}",
                                                      "{\"IntroKey\":\"1\",\"FixEngineKey\":\"1\"}"));
    EXPECT_THAT(_published, testing::ElementsAre("none", "{\"IntroKey\":\"1\"}", "{\"IntroKey\":\"1\"}",
                                                 "{\"IntroKey\":\"1\",\"FixEngineKey\":\"1\"}"));
    // A push replaces the document instead of merging into it: IntroKey and FixEngineKey are gone,
    // and the next write adds to what the server sent.
    Push("prefs", "{\"SkipYouAttacked\":\"1\"}");
    StorageHandler::SetPrefs("IntroKey", "2");
    EXPECT_EQ(_published.back(), "{\"SkipYouAttacked\":\"1\",\"IntroKey\":\"2\"}");
}

TEST_F(StorageHandlerTest, AWriteWhileDisconnectedChangesTheLocalDocumentOnly) {
    // A client exists but has not logged in, so the write below finds no connection.
    MakeClient();
    StorageHandler::SetPrefs("IntroKey", "3");
    EXPECT_EQ(_published.back(), "{\"IntroKey\":\"3\"}");
    LogIn();
    Settle();
    // Logging in does not make up for the earlier write: nothing is sent afterwards.
    EXPECT_TRUE(SentDocuments().empty());
}

TEST_F(StorageHandlerTest, AHandlerHearsOnlyWhileStarted) {
    // SetUp has registered the handler, so it is taken out again before the document arrives. The
    // list then keeps only its first entry.
    _storage.Unregister();
    LogIn();
    _server.WriteFrame(Session(Messages::GetData, Storage("prefs", "{}").SerializeAsString()));
    Settle();
    EXPECT_THAT(_published, testing::ElementsAre("none"));
}

}  // namespace
}  // namespace Corvex::test
