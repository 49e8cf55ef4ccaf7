/*
 * Checks which hooks a handler gets, and in what order, as its component starts, sessions join and
 * drop, and the component is destroyed. The recorder appends each hook's name to a journal, while
 * the fixture raises the client's events and sets its flags directly. Most checks compare the
 * whole journal, so an extra or repeated call fails just as a missing one does.
 */
#include "session/sailrace_handler.h"

#include <gmock/gmock.h>

#include "config/localization.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "session_state_fixture.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using ::testing::ElementsAre;

struct Recorder : SailraceHandler {
    // The log is borrowed and must outlive the component, since Destroyed still writes to it.
    explicit Recorder(std::vector<std::string>* log) : journal(log) {}
    std::vector<std::string>* journal;
    void Init() override { journal->push_back("Init"); }
    void Destroyed() override { journal->push_back("Destroyed"); }
    void AfterStart() override { journal->push_back("AfterStart"); }
    void CompleteJoin() override { journal->push_back("CompleteJoin"); }
    void NotInTutorial() override { journal->push_back("NotInTutorial"); }
    void Disconnect() override { journal->push_back("Disconnect"); }
    void LanguageChanged() override { journal->push_back("LanguageChanged"); }
};

class SailraceHandlerTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // The flag is static and may still be true from an earlier test, so it is cleared before
        // GameManager exists.
        Corvex::Client::IsCompleteJoin.Set(false);
        root = &LiveRoot("Screens");
        root->Add<GameManager>();
        Frames(1);
    }
    // Takes the same path as a received message: serialized, then raised as bytes. In these tests
    // "Intro" counts as being in the tutorial, while "Final" and the empty text count as being out
    // of it.
    static void Profile(const std::string& tutorial) {
        Protocol::GameProfile profile;
        profile.SetTutorial(tutorial);
        Push(Messages::GameProfile, profile.SerializeAsString());
    }
    static void Drop() {
        // As the client and the login manager do it: the disconnect event, the session's end, the flag.
        Corvex::Client::OnDisconnect.Raise();
        LoginManagerUtil::DisposeSession();
        // Without this the next Set(true) would change nothing, and a repeated true brings no
        // CompleteJoin.
        Corvex::Client::IsCompleteJoin.Set(false);
    }
    Node* root = nullptr;
};

TEST_F(SailraceHandlerTest, HooksFollowTheComponentAndEachSession) {
    auto& hooks = journal;  // outlives the engine, whose shutdown still runs the destroy hooks
    Recorder& screen = root->AddChild("Screen").Add<Recorder>(&hooks);
    // Both hooks have run by the time Add returns, before any frame; AfterStart needs the engine
    // to run.
    EXPECT_THAT(hooks, ElementsAre("Init", "LanguageChanged")) << "the configuration is already loaded";
    Run(Seconds{0.05});
    EXPECT_THAT(hooks, ElementsAre("Init", "LanguageChanged", "AfterStart"));
    hooks.clear();

    Profile("Intro");
    Corvex::Client::IsCompleteJoin.Set(true);
    EXPECT_THAT(hooks, ElementsAre("CompleteJoin")) << "still in the tutorial";
    Drop();
    Profile("Final");
    EXPECT_THAT(hooks, ElementsAre("CompleteJoin", "Disconnect")) << "the drop ended the wait";

    // The profile already says "Final", so this join brings both hooks at once, with no wait
    // between them.
    Corvex::Client::IsCompleteJoin.Set(true);
    EXPECT_THAT(hooks, ElementsAre("CompleteJoin", "Disconnect", "CompleteJoin", "NotInTutorial"));
    Corvex::Client::IsCompleteJoin.Set(true);
    Localization::NotifyChanged();
    EXPECT_THAT(hooks, ElementsAre("CompleteJoin", "Disconnect", "CompleteJoin", "NotInTutorial", "LanguageChanged"));

    hooks.clear();
    screen.Destroy();
    Frames(1);
    EXPECT_THAT(hooks, ElementsAre("Destroyed"));
    // Fires the events the handler was listening to once more. The unchanged journal shows that no
    // subscription outlived the component.
    Drop();
    Corvex::Client::IsCompleteJoin.Set(true);
    Localization::NotifyChanged();
    EXPECT_THAT(hooks, ElementsAre("Destroyed"));
}

// The join happened before the component existed, so the handler has to act on the flag's present
// value as well as on its changes, and only after AfterStart. The drop at the end shows that it
// follows later changes too.
TEST_F(SailraceHandlerTest, AComponentMadeInAJoinedSessionJoinsRightAfterItsStart) {
    Profile("");
    Corvex::Client::IsCompleteJoin.Set(true);
    auto& hooks = journal;  // outlives the engine, whose shutdown still runs the destroy hooks
    root->AddChild("Late").Add<Recorder>(&hooks);
    Run(Seconds{0.05});
    EXPECT_THAT(hooks, ElementsAre("Init", "LanguageChanged", "AfterStart", "CompleteJoin", "NotInTutorial"));
    Drop();
    EXPECT_EQ(hooks.back(), "Disconnect");
}

}  // namespace
}  // namespace sr::testing
