/*
 * Checks the inviter taken from a deep link and the push permission with its device token against
 * in-memory services. The fixture points the static Services slots at its own members before a
 * test adds a manager, and empties them again afterwards. A test then plays the platform by
 * calling the stored link callback or raising a token, and plays the server by firing the client's
 * join signals. The outcome is read from static state, call counters and the recorded events.
 */
#include <gmock/gmock.h>

#include "config/firebase_config.h"
#include "platform/services/deep_links.h"
#include "platform/services/product_analytics.h"
#include "platform/services/push_messaging.h"
#include "session/invite_manager.h"
#include "session/push_manager.h"
#include "session/services.h"
#include "session_state_fixture.h"

namespace sr::testing {
namespace {

using ::testing::ElementsAre;

/// A deep-link service that answers only when the test says so.
struct HeldLinks : DeepLinks {
    // Empty until Start has run, so a test asserts it before the call. It stays set afterwards,
    // which lets one test deliver several links in a row.
    std::function<void(const LinkOpened&)> opened;
    void Start(std::function<void(const LinkOpened&)> callback) override { opened = std::move(callback); }
    void ShowShareSheet(const LinkProperties&, std::string, std::function<void(const LinkResult&)>) override {}
    void ShortLink(const LinkProperties&, std::function<void(const LinkResult&)>) override {}
};

/// Records the events that reach product analytics.
struct RecordedAnalytics : ProductAnalytics {
    std::vector<std::string> events;
    void Init(const std::string&) override {}
    [[nodiscard]] bool Initialised() const override { return true; }
    void SetLogging(bool) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string& name, const Json& properties) override {
        // An event without properties is kept as its bare name, so one list of strings can hold
        // both kinds and be compared in order.
        events.push_back(properties.empty() ? name : name + " " + WriteJson(properties));
    }
    void SetUserProperty(const std::string&, const Json&) override {}
    void UnsetUserProperty(const std::string&) override {}
    void AddUserProperty(const std::string&, std::int64_t) override {}
    void Revenue(const RevenueEvent&) override {}
};

struct CountingPush : PushMessaging {
    int permissions = 0;
    int registrations = 0;
    void RegisterAtStart() override { ++registrations; }
    void RequestPermission(std::function<void(bool, std::string)> done) override {
        ++permissions;
        // Grants inside the call itself, so the answer is there before RequestPermission returns.
        done(true, {});
    }
    [[nodiscard]] std::string DeviceId() const override { return "device-1"; }
    void GiveToken(const std::string& token) { _tokenReceived.Raise(token); }
};

class StartServicesTest : public SessionStateTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the slots are already null when its
        // teardown runs.
        SessionStateTest::SetUp();
        Services::deepLinks = &links;
        Services::productAnalytics = &analytics;
        Services::push = &push;
    }
    void TearDown() override {
        Services::deepLinks = nullptr;
        Services::productAnalytics = nullptr;
        Services::push = nullptr;
        SessionStateTest::TearDown();
    }
    HeldLinks links;
    RecordedAnalytics analytics;
    CountingPush push;
};

TEST_F(StartServicesTest, WithoutALinkInThreeSecondsThereIsNoInviterAndALateOneStillCounts) {
    LiveRoot("Managers").Add<InviteManager>();
    Run(Seconds{2.9});
    // At 2.9 s the wait is still open and there is no value at all. At 3.2 s it has run out and
    // the value is 0. "Not known yet" and "no inviter" are therefore different states.
    EXPECT_FALSE(InviteManager::Sender.HasValue());
    Run(Seconds{0.3});
    EXPECT_EQ(InviteManager::Sender.Get(), 0) << "the deep-link service did not answer";

    ASSERT_TRUE(links.opened);
    // A sender that is not a number leaves the 0 in place and does not stop the next link from
    // being taken.
    links.opened({{{"sender", "not-a-number"}}, ""});
    EXPECT_EQ(InviteManager::Sender.Get(), 0);
    links.opened({{{"sender", "4242"}}, ""});
    EXPECT_EQ(InviteManager::Sender.Get(), 4242);
    EXPECT_THAT(analytics.events, ::testing::IsEmpty()) << "accepted only at the next join";

    // The first join turns the waiting sender into one event and sets it back to 0, so the
    // repeated signal finds nothing to accept.
    Corvex::Client::RxOnCompleteJoin.Execute();
    Corvex::Client::OnCompleteJoin.Raise();
    Corvex::Client::RxOnCompleteJoin.Execute();  // a later join accepts nothing more
    EXPECT_THAT(analytics.events, ElementsAre(R"(Friend_joined_activate {"id":4242})"));
    EXPECT_EQ(InviteManager::Sender.Get(), 0);
}

TEST_F(StartServicesTest, ThePermissionIsAskedOnceAndATokenWaitsForTheNextJoin) {
    // Replaced before the component is added, so that its dependency check gets an answer at once.
    FirebaseConfig::CheckDependencies = [](std::function<void(const std::string&)> done) { done("available"); };
    LiveRoot("Platform").Add<FirebaseConfig>();
    Frames(2);

    NativeWindow::Show();
    NativeWindow::Show();  // within the hour's lock
    Frames(1);
    EXPECT_EQ(push.permissions, 1);
    EXPECT_TRUE(PushManager::IsEnable());
    EXPECT_TRUE(Preferences::Device().Has(PushManager::EnableKey));
    NativeWindow::Show();
    Frames(1);
    EXPECT_EQ(push.permissions, 1) << "enabled: nothing more to ask";
    EXPECT_EQ(push.registrations, 1);

    // The device id goes out at the next join, not inside the session the token came in.
    const auto waiting = Corvex::Client::RxOnCompleteJoin.SubscriberCount();
    push.GiveToken("token-1");
    // Compared with the count taken before the token, since others may be subscribed too. One more
    // means the token waits; the return to the old count after the join shows that it waits for
    // one join only.
    EXPECT_EQ(Corvex::Client::RxOnCompleteJoin.SubscriberCount(), waiting + 1);
    Corvex::Client::RxOnCompleteJoin.Execute();
    EXPECT_EQ(Corvex::Client::RxOnCompleteJoin.SubscriberCount(), waiting);
}

}  // namespace
}  // namespace sr::testing
