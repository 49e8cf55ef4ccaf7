#include <gmock/gmock.h>

#include "client_fixture.h"
#include "engine/engine.h"
#include "net/message_handler.h"

namespace Corvex::test {
namespace {

using namespace std::chrono_literals;

// How long a step may take on a loaded machine before the test gives up; a passing run takes milliseconds.
constexpr auto kPatience = 20s;

struct Counter : MessageHandler {
    std::vector<int>* ids;
    explicit Counter(std::vector<int>* i) : ids(i) {}
    void OnHandleMessage(int id, const Bytes&) override { ids->push_back(id); }
};

// The client as the scene holds it: a component kept across loads that drains the queue in its frame hook,
// also while the game's time stands still, and checks the connection when the app comes back from a pause.
TEST_F(ClientTest, AsAComponentItHandlesOneFrameAnEngineFrameAtAnyTimeScale) {
    sr::Engine engine;
    sr::Scene& scene = engine.NewScene("First");
    sr::Node& root = scene.AddRoot("Network");
    ClientSettings settings;
    settings.url = _server.Url();
    // A slow login under load must not let the ping timer add frames of its own to those counted below.
    settings.pingInterval = 3600;
    Client& client = root.Add<Client>(settings, _prefs.get());
    std::vector<int> ids;
    root.Add<Counter>(&ids);
    scene.Activate();
    engine.KeepAcrossLoads(root);
    engine.SetTimeScale(0);

    auto frame = [&] {
        sr::Clock::StepFrame(sr::Seconds(1.0 / 30));
        sr::MainThread::RunDue();
        engine.Step(sr::Seconds(1.0 / 30));
    };
    auto until = [&](auto done) {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (!done() && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(200us);
        }
        return done();
    };
    client.Login(TokenFor(3));
    ASSERT_TRUE(until([] { return Client::LoggedIn.load(); }));

    Bytes burst;
    for (int id : {8193, 8194}) {
        const Bytes one = MessagesUtil::Frame(Session(id));
        burst.insert(burst.end(), one.begin(), one.end());
    }
    _server.Write(burst);
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (EventProcessor::QueuedCount() < 2 && std::chrono::steady_clock::now() < end) {
        sr::MainThread::RunDue();
        std::this_thread::sleep_for(1ms);
    }
    engine.Step(sr::Seconds(1.0 / 30));
    EXPECT_THAT(ids, testing::ElementsAre(8193));
    engine.Step(sr::Seconds(1.0 / 30));
    EXPECT_THAT(ids, testing::ElementsAre(8193, 8194));

    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_TRUE(until([&] { return CountOpcode(0x01) == 1; })) << "the resume check pings";
}

}  // namespace
}  // namespace Corvex::test
