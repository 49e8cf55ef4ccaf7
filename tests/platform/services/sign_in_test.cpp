/*
 * Takes the social and Apple sign-ins from the chooser sheet to a signed-in user of LocalIdentity.
 * Each login opens a sheet, the test answers it, and the result arrives once the queue settles.
 * The token from that result then goes into an IdentityCredential, which shows that the identity
 * service accepts what the local networks issue.
 */
#include <optional>

#include <gmock/gmock.h>

#include "base/random.h"
#include "platform/local/local_apple_sign_in.h"
#include "platform/local/local_identity.h"
#include "platform/local/local_social_network.h"
#include "services_fixture.h"

namespace sr {
namespace {

using SignInTest = ServicesTest;

TEST_F(SignInTest, TheSocialChooserCancelsOrSignsInTheSameAccountEveryTime) {
    std::vector<bool> overlay;
    std::optional<SocialLoginResult> answer;
    {
        // This instance is destroyed at the end of the block, so the one built after it can know
        // of the login only from saved state.
        LocalSocialNetwork social("http://127.0.0.1:8080/graph");
        social.Init(nullptr, [&](bool visible) { overlay.push_back(visible); });
        Settle();
        ASSERT_TRUE(social.IsInitialised());

        social.Login({"public_profile", "user_friends"}, [&](const SocialLoginResult& r) { answer = r; });
        // Dismissing the sheet without choosing a button counts as cancelling, and leaves no
        // access token behind.
        ASSERT_TRUE(social.Sheets().Dismiss(social.Sheets().Latest()->id));
        EXPECT_FALSE(answer);
        Settle();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->cancelled);
        EXPECT_FALSE(social.IsLoggedIn());
        EXPECT_EQ(social.AccessToken(), "");

        social.Login({"public_profile"}, [&](const SocialLoginResult& r) { answer = r; });
        // Picks the button by its label, so the test doesn't depend on the order of the buttons.
        ASSERT_TRUE(social.Sheets().AnswerByText(social.Sheets().Latest()->id, "Sign in"));
        Settle();
        EXPECT_TRUE(answer->loggedIn);
        // The overlay callback reports true when a sheet opens and false when it closes, and a
        // cancelled login counts too: two logins give two pairs.
        EXPECT_THAT(overlay, testing::ElementsAre(true, false, true, false));
    }
    LocalSocialNetwork social("http://127.0.0.1:8080/graph");
    ASSERT_TRUE(social.IsLoggedIn());
    EXPECT_EQ(social.PictureUrl(social.UserId()), "http://127.0.0.1:8080/graph/" + social.UserId() + "/picture");

    // The identity service takes the network's token, and knows its account and name again the next time.
    LocalIdentity identity;
    std::optional<IdentityResult> first, second;
    identity.SignInWithCredential(IdentityCredential::Social(social.AccessToken()),
                                  [&](const IdentityResult& r) { first = r; });
    // Both sign-ins are queued before either is answered, and they must still end at one user
    // instead of creating two.
    identity.SignInWithCredential(IdentityCredential::Social(social.AccessToken()),
                                  [&](const IdentityResult& r) { second = r; });
    Settle();
    ASSERT_TRUE(first && first->Ok() && second && second->Ok());
    EXPECT_EQ(first->user->userId, second->user->userId);
    EXPECT_THAT(first->user->displayName, testing::StartsWith("Sailor "));
}

TEST_F(SignInTest, AppleAnswersACredentialBoundToTheNonceOrCanceled) {
    LocalAppleSignIn apple;
    std::optional<AppleSignInResult> answer;
    const std::string raw = "0123456789abcdefABCDEFGHIJKLMNOP";
    // The sign-in receives only the hash of the nonce; the raw text stays with the caller until
    // the credential is built.
    apple.Login(ToHex(Sha256(raw)), [&](const AppleSignInResult& r) { answer = r; });
    apple.Sheets().Answer(apple.Sheets().Latest()->id, 1);
    Settle();
    ASSERT_TRUE(answer);
    // Cancelling has no outcome of its own: it arrives as an Error, and the code "Canceled" tells
    // it apart from other errors.
    EXPECT_EQ(answer->outcome, AppleSignInResult::Outcome::Error);
    EXPECT_EQ(answer->errorCode, "Canceled");

    apple.Login(ToHex(Sha256(raw)), [&](const AppleSignInResult& r) { answer = r; });
    apple.Sheets().Answer(apple.Sheets().Latest()->id, 0);
    Settle();
    // The optional still held the cancelled result before this login, so checking the outcome also
    // shows that a new answer replaced it.
    ASSERT_EQ(answer->outcome, AppleSignInResult::Outcome::Credential);

    LocalIdentity identity;
    std::optional<IdentityResult> signedIn;
    // The raw nonce goes in here. Its hash has to equal the one the token was issued with, which
    // ties the token to this login.
    identity.SignInWithCredential(IdentityCredential::Apple(answer->identityToken, answer->authorizationCode, raw),
                                  [&](const IdentityResult& r) { signedIn = r; });
    Settle();
    ASSERT_TRUE(signedIn && signedIn->Ok());
    EXPECT_THAT(signedIn->user->providers, testing::ElementsAre("apple"));
}

}  // namespace
}  // namespace sr
