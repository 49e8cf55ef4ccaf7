/*
 * Plays the start-up screens on top of the login fixture: the loading screen up to the ship's
 * arrival, the welcome window with its inviter, and the prompt to link an account. The screens are
 * driven through shared static state such as SceneLoaded, ShipLoaded and IsCompleteJoin, so the
 * order in which a test sets these is part of what it checks. Services are plain pointers to
 * objects the tests own, and they are cleared before those objects go.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "config/game_model.h"
#include "engine/engine.h"
#include "login_fixture.h"
#include "platform/local/local_store.h"
#include "platform/services/apple_sign_in.h"
#include "platform/services/identity.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/first_fb_connect.h"
#include "session/first_screen.h"
#include "session/welcome.h"
#include "session_state_fixture.h"

namespace sr::testing {
namespace {

class StartUpTest : public SessionLoginTest {
protected:
    void SetUp() override {
        SessionLoginTest::SetUp();
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(kSessionDocument)));
        _store.Initialise({});
        // Services keeps only the address, so the store is initialised first and stays a member
        // for the whole test.
        Services::store = &_store;
        // A local file for the loading screen to preload, so the test fetches nothing from the
        // network. It needs _folder, which the base set-up has made by now.
        std::ofstream(_folder / "fake_room.txt") << "room";
        // The main scene is reduced to the one root the loading test looks up, the canvas.
        Engine::RegisterScene(FirstScreen::MainScene, [](Scene& scene) { scene.AddRoot(FirstScreen::MasterCanvas); });
    }
    void TearDown() override {
        // Cleared while _store still exists; the member is destroyed only after TearDown has
        // returned.
        Services::store = nullptr;
        SessionLoginTest::TearDown();
    }
    LocalStore _store;
};

TEST_F(StartUpTest, AFreshPlayerPassesTheLoadingScreenAfterTheFirstJoinAndTheShip) {
    BuildFirstScene();
    Node& loading = engine.Scenes().front()->AddRoot("Loading");
    FirstScreen& screen = loading.Add<FirstScreen>();
    // Set before the first frame runs, so that the screen's start already finds the local address.
    screen._preload = "file://" + (_folder / "fake_room.txt").string();
    loading.Add<FirstFBConnect>();
    // The reference does not keep the node alive; it only tells whether the node has been
    // destroyed, which is how the test sees the loading screen leave.
    Ref<Node> alive(loading);
    std::vector<float> bar;
    screen.Progress.Subscribe(_scope, [&](const float& v) { bar.push_back(v); });

    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); }));
    ASSERT_TRUE(FirstScreen::SceneLoaded.Get());
    Node* canvas = nullptr;
    for (const auto& scene : engine.Scenes()) {
        if (scene->Name() == FirstScreen::MainScene) canvas = scene->Find(FirstScreen::MasterCanvas);
    }
    ASSERT_NE(canvas, nullptr);
    // The main scene is already loaded under the loading screen, but its canvas stays transparent
    // until that screen goes.
    EXPECT_EQ(canvas->Alpha(), 0.0f);
    EXPECT_TRUE(alive.Alive()) << "the loading screen is kept across the load";

    login->SignInGuest();
    ASSERT_TRUE(Until([&] { return Settled(); }));
    Run(Seconds{0.5});
    EXPECT_TRUE(alive.Alive()) << "waits for the ship";
    EXPECT_EQ(canvas->Alpha(), 0.0f);

    // A drop before the ship has loaded must not leave the loading screen up for good.
    client->Close();
    // Waits for the flag to fall before waiting to settle again. Right after Close the old session
    // may still look settled, and the second wait alone could then pass at once.
    ASSERT_TRUE(Until([&] { return !Corvex::Client::IsCompleteJoin.Get(); }));
    ASSERT_TRUE(Until([&] { return Settled(); }));

    // The last missing condition: the session has settled again and now the ship is there, so half
    // a second is enough for the screen to leave and the canvas to reach full alpha.
    FirstScreen::ShipLoaded.Set(true);
    Run(Seconds{0.5});
    EXPECT_FALSE(alive.Alive());
    EXPECT_FLOAT_EQ(canvas->Alpha(), 1.0f);
    EXPECT_FALSE(Shown("Busy"));
    ASSERT_FALSE(bar.empty());
    // Equal neighbours pass, so a bar of 0, 0.5, 0.5, 1 is accepted and one of 0.5, 0.4 is not.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar never runs back";
}

TEST_F(StartUpTest, TheWelcomeWindowShowsTheInviterFromTheSignInService) {
    StartFirstScene();
    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); }));
    login->SignInGuest();
    ASSERT_TRUE(Until([&] { return Settled(); }));
    // The player serves as his own inviter: the service surely knows this id, and the expected
    // name can be read from the current profile.
    const auto inviter = Corvex::Client::Id.load();

    InviteManager::Sender.Set(inviter);
    Welcome& welcome = engine.Scenes().front()->AddRoot("WelcomeWindow").Add<Welcome>();
    ASSERT_TRUE(Until([&] { return welcome.Inviter.Get() != nullptr; }));
    EXPECT_EQ(welcome.InviterName.Get(), ProfileService::Current.Get()->Name());

    InviteManager::Sender.Set(999'999);  // no such player: the window keeps what it shows
    // A second window is needed because the first already holds an inviter. This one starts empty,
    // so staying null shows that the failed lookup filled in nothing.
    Welcome& unknown = engine.Scenes().front()->AddRoot("Unknown").Add<Welcome>();
    (void)Until([] { return false; }, std::chrono::milliseconds(300));  // time for the answer to come back
    EXPECT_EQ(unknown.Inviter.Get(), nullptr);
}

/// An identity whose one user is a guest until the test links it.
struct SwitchableIdentity : Identity {
    IdentityUser user;
    // Returns a copy on each call, so a change the test makes to user is seen at the next query.
    [[nodiscard]] std::optional<IdentityUser> CurrentUser() const override { return user; }
    void SignInAnonymously(Done) override {}
    void LinkWithCredential(const IdentityCredential&, Done) override {}
    void SignInWithCredential(const IdentityCredential&, Done) override {}
    void Unlink(const std::string&, Done) override {}
    void FetchToken(bool, std::function<void(const IdentityTokenResult&)>) override {}
};

/// An Apple sign-in that never answers: the test plays its outcome.
struct SilentApple : AppleSignIn {
    [[nodiscard]] bool Supported() const override { return true; }
    void Login(std::string, std::function<void(const AppleSignInResult&)>) override {}
};

TEST_F(StartUpTest, AReturningGuestWhoLinksAppleLeavesThePromptWithoutASocialId) {
    SwitchableIdentity identity;
    SilentApple apple;
    Services::identity = &identity;
    Services::apple = &apple;
    // The stored token is what makes this a returning player, so it is written before the scene
    // and the prompt are built.
    Preferences::Device().SetText(Corvex::Client::TokenKey, "stored");
    BuildFirstScene();
    Node& loading = engine.Scenes().front()->AddRoot("Loading");
    FirstFBConnect& prompt = loading.Add<FirstFBConnect>();
    int completes = 0;
    FirstFBConnect::Complete.Subscribe(_scope, [&] { ++completes; });
    Frames(2);

    // The same id goes into the profile below, so that the message counts as the player's own.
    Corvex::Client::Id = 77;
    auto own = [](const std::string& social) {
        Protocol::Profile profile;
        profile.SetId(77);
        profile.SetSocialId(social);
        const std::string body = profile.SerializeAsString();
        Corvex::Client::OnHandleMessage.Raise(Velmora::Protocol::Messages::Profile,
                                              Corvex::Bytes(body.begin(), body.end()));
    };
    Corvex::Client::IsCompleteJoin.Set(true);
    FirstScreen::SceneLoaded.Set(true);
    own("");
    FirstScreen::ShipLoaded.Set(true);
    Frames(1);
    EXPECT_TRUE(Shown("FbConnect")) << "a returning guest is asked";
    EXPECT_EQ(completes, 0);

    prompt.AppleAuth();
    identity.user.anonymous = false;  // the link made the guest an Apple account
    // The social id is still empty after the link, and Apple's callback never comes. The prompt
    // must therefore close on the user no longer being anonymous, checked when the profile
    // arrives.
    own("");
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Shown("FbConnect"));
    // Both fakes are locals, while the engine is shut down only in TearDown, after they are gone.
    Services::apple = nullptr;
    Services::identity = nullptr;
}

}  // namespace
}  // namespace sr::testing
