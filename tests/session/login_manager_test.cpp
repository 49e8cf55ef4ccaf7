/*
 * Drives the login from the first screen to a joined session, through dropped connections, a
 * refused token and a missing identity service. Most tests run the fixture's scene against the
 * local server and step frames until a window shows or the session has settled. The profile test
 * instead sets the client's id by hand and raises the messages itself, which fixes their order.
 * The last test calls static helpers and needs neither engine nor server.
 */
#include "session/login_manager.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/message_system.h"
#include "login_fixture.h"
#include "platform/http.h"
#include "platform/services/identity.h"
#include "platform/services/social_network.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/login_manager_util.h"

namespace sr::testing {
namespace {

TEST_F(SessionLoginTest, AFreshGuestSeesTheFirstScreenSignsInAndJoins) {
    StartFirstScene();
    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); })) << "no first screen without a stored token";
    EXPECT_FALSE(Corvex::Client::IsAuth());

    login->SignInGuest();
    // Checked without a frame in between: the overlay must be up as soon as the sign-in is called.
    EXPECT_TRUE(Shown("Busy"));
    ASSERT_TRUE(Until([&] { return Settled(); }));
    EXPECT_TRUE(Corvex::Client::IsAuth()) << "the server token is kept on the device";
    EXPECT_EQ(ProfileService::Current.Get()->Id(), Corvex::Client::Id.load());
    ASSERT_NE(GameManager::Data, nullptr);
    // The default of -1 tells a missing key from the stored value 0 of a guest.
    EXPECT_EQ(Preferences::Device().GetInt(LoginManager::AuthTypeKey, -1), 0);
    EXPECT_FALSE(login->Pending("Disconnect")) << "a completed login leaves no watchdog behind";
}

TEST_F(SessionLoginTest, ASpinAfterTheJoinIsAnsweredWithARowOfTheServedConfiguration) {
    const auto model = Http::GetBlocking("http://127.0.0.1:" + std::to_string(_server->Ports().http) + "/model", {},
                                         std::chrono::seconds(5));
    ASSERT_TRUE(model.Ok()) << model.error;
    // The model has to be loaded before the scene starts, so the client knows the rows that the
    // server draws from.
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(model.body)));
    StartFirstScene();
    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); }));
    login->SignInGuest();
    ASSERT_TRUE(Until([&] { return Settled(); }));

    int results = 0;
    // Counts only results that hold something, so an empty value passed to the subscriber is not
    // taken for a spin.
    GameManager::DroppedResult.Subscribe(_scope, [&](const auto& result) { results += result ? 1 : 0; });
    const auto energy = GameManager::Energy.Get();
    ASSERT_GT(energy, 0);
    GameManager::SlotMachineGenerate(1);
    ASSERT_TRUE(Until([&] { return results == 1; }));
    // A spin has two steps. The result comes after the generate call, and the lower energy is
    // awaited only once the result has been acquired.
    GameManager::SlotMachineAcquire();
    ASSERT_TRUE(Until([&] { return GameManager::Energy.Get() < energy; })) << "the spin's profile follows";
}

TEST_F(SessionLoginTest, ThreeDropsRejoinSilentlyAndTheFourthAsksThePlayer) {
    StartFirstScene();
    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); }));
    login->SignInGuest();
    ASSERT_TRUE(Until([&] { return Settled(); }));

    for (int drop = 1; drop <= 3; ++drop) {
        // What waits within the session ends with the drop, before any reconnect.
        Scope mine;
        // Tied to the running session, so it must already be inactive when the OnDisconnect
        // handler below runs.
        Subscription session = LoginManagerUtil::AddToDisconnect(GameManager::OnChanged.Subscribe(mine, [] {}));
        Subscription next;
        auto sub = Corvex::Client::OnDisconnect.Subscribe(mine, [&] {
            EXPECT_FALSE(session.Active()) << "drop " << drop;
            // Registered while the drop is still being announced. If the session's subscriptions
            // were ended after the handlers, or once more during the rejoin, this one would be
            // lost with them.
            next = LoginManagerUtil::AddToDisconnect(GameManager::OnChanged.Subscribe(mine, [] {}));
        });
        client->Close();
        ASSERT_TRUE(Until([&] { return !Corvex::Client::IsCompleteJoin.Get(); })) << "drop " << drop;
        // Ends the handler before the rejoin, so that a further disconnect signal cannot replace
        // `next` and hide a lost subscription.
        sub.Dispose();
        EXPECT_TRUE(Shown("Busy"));
        ASSERT_TRUE(Until([&] { return Settled(); })) << "silent rejoin " << drop;
        EXPECT_TRUE(next.Active()) << "registered after the drop, it belongs to the next session";
        EXPECT_FALSE(Shown("NoConnection"));
    }

    // Each of the three rejoins settled, and still this drop brings up the window. A successful
    // rejoin alone does not give the silent tries back.
    client->Close();
    ASSERT_TRUE(Until([&] { return Shown("NoConnection"); }));
    EXPECT_FALSE(Shown("Busy"));
    EXPECT_FALSE(Corvex::Client::IsCompleteJoin.Get());

    login->Relogin();  // the window's retry
    ASSERT_TRUE(Until([&] { return Settled(); }));
}

TEST_F(SessionLoginTest, ATokenTheServerRefusesIsDeletedAndTheFirstScreenShows) {
    const std::string forged = "eyJhbGciOiJIUzI1NiJ9." + Base64UrlEncode(std::string(R"({"id":5})")) + ".c2lnbmF0dXJl";
    // Stored before the login begins, so the login starts with a token and reaches the first
    // screen by way of the refusal. IsAuth being false afterwards shows that the token is gone.
    Preferences::Device().SetText(Corvex::Client::TokenKey, forged);
    BuildFirstScene();
    LoginManager::Login();
    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); }));
    EXPECT_FALSE(Corvex::Client::IsAuth());
    EXPECT_FALSE(Shown("Busy"));
}

TEST_F(SessionLoginTest, EveryOwnProfileClosesTheBusyOverlayEvenWhenItIsUnchanged) {
    BuildFirstScene();
    Frames(1);
    // Nobody signs in here, so the id is set by hand to make the profile with id 31 the player's
    // own.
    Corvex::Client::Id = 31;
    Protocol::Profile profile;
    profile.SetId(31);
    profile.SetName("Sam");
    Corvex::Protocol::StorageData prefs;
    prefs.SetKey("prefs");
    prefs.SetValue("{}");
    // Hands a message to the client's subscribers as if it had just arrived, with no connection
    // involved.
    auto push = [](int id, const std::string& body) {
        Corvex::Client::OnHandleMessage.Raise(id, Corvex::Bytes(body.begin(), body.end()));
    };
    // The second round sends the very same bytes. If the overlay closed only on a changed profile,
    // the first round would pass and the second would stay busy.
    for (int session = 0; session < 2; ++session) {
        LoginManager::Show("Busy");
        Corvex::Client::OnDisconnect.Raise();  // the stored preferences go with the session
        // Drops the delayed calls of the login manager, so no reconnect started by the signal
        // above gets in the way.
        login->CancelAll();
        LoginManager::Show("Busy");
        push(Velmora::Protocol::Messages::Profile, profile.SerializeAsString());
        EXPECT_TRUE(Shown("Busy")) << "waits for the preferences too";
        push(Corvex::Messages::GetData, prefs.SerializeAsString());
        EXPECT_FALSE(Shown("Busy")) << "session " << session;
    }
}

/// A social network whose player is logged in already.
struct LoggedInSocial : SocialNetwork {
    void Init(std::function<void()>, std::function<void(bool)>) override {}
    [[nodiscard]] bool IsInitialised() const override { return true; }
    void ActivateApp() override {}
    // Never calls back, so a sign-in gets no further by waiting for it. The logged-in state and
    // the access token are there from the start.
    void Login(std::vector<std::string>, std::function<void(const SocialLoginResult&)>) override {}
    [[nodiscard]] bool IsLoggedIn() const override { return true; }
    [[nodiscard]] std::string AccessToken() const override { return "social-token"; }
    [[nodiscard]] std::string UserId() const override { return "s1"; }
    void Logout() override {}
    void FriendIds(std::function<void(std::vector<std::string>, std::string)>) override {}
    void AppRequest(std::string, std::string, std::function<void(const SocialRequestResult&)>) override {}
    [[nodiscard]] std::string PictureUrl(std::string_view) const override { return {}; }
};

TEST_F(SessionLoginTest, ASignInBeforeTheIdentityServiceIsThereRetriesInsteadOfFailingHard) {
    // The fixture has already put an identity service in place, so it is taken out before the
    // scene is built.
    Services::identity = nullptr;
    LoggedInSocial social;
    Services::social = &social;
    BuildFirstScene();
    Frames(2);
    login->SignInWithFacebook(true);
    EXPECT_TRUE(Shown("Busy"));
    // A pending DoLogin means that another try is scheduled, which is why the overlay stays and
    // the failure window does not show.
    EXPECT_TRUE(login->Pending("DoLogin")) << "the failure goes the reconnect way";
    EXPECT_FALSE(Shown("FbConnectFail"));
    // `social` lives on this test's stack, so the slot must be emptied before it goes.
    Services::social = nullptr;
}

TEST(LoginPieces, TheNonceTheExchangeBodyAndTheStatusText) {
    // The result is random, so length and alphabet are checked over twenty draws.
    for (int i = 0; i < 20; ++i) {
        const std::string nonce = LoginManager::GenerateRandomString(32);
        ASSERT_EQ(nonce.size(), 32u);
        EXPECT_EQ(nonce.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._"),
                  std::string::npos)
            << nonce;
    }
    // A length of 0 is refused with an exception; no empty nonce is returned.
    EXPECT_THROW((void)LoginManager::GenerateRandomString(0), std::invalid_argument);
    EXPECT_EQ(LoginManager::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    IdentityUser user;
    user.displayName = "Ann";
    // Fields without a value are left out instead of sent empty. Here photo and server token are
    // missing; below, the name is missing and the other two appear.
    EXPECT_EQ(LoginManager::ExchangeBody(user, "id-token", std::nullopt),
              R"({"type":"firebase","accessToken":"id-token","displayName":"Ann"})");
    user.displayName.clear();
    user.photoUrl = "http://pic";
    EXPECT_EQ(LoginManager::ExchangeBody(user, "t", std::string("server")),
              R"({"type":"firebase","accessToken":"t","avatar":"http://pic","token":"server"})");

    EXPECT_EQ(LoginManager::AuthStatusMessage(403), "Auth status: Forbidden");
    EXPECT_EQ(LoginManager::AuthStatusMessage(400), "Auth status: BadRequest");
    // A code without a known name is shown as its number.
    EXPECT_EQ(LoginManager::AuthStatusMessage(299), "Auth status: 299");
}

}  // namespace
}  // namespace sr::testing
