/*
 * Exercises LocalIdentity: guest sign-in, linking and unlinking a provider, token signing and
 * recovery from a damaged state file. Answers arrive through the main thread's queue, so the
 * fixture's helpers make a call, confirm that nothing has come back yet, and then settle the
 * queue. Users and the signing key live in the test's data folder, which lets a second
 * LocalIdentity continue where the first stopped.
 */
#include <optional>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/random.h"
#include "platform/local/local_identity.h"
#include "platform/local/local_token.h"
#include "services_fixture.h"

namespace sr {
namespace {

class IdentityTest : public ServicesTest {
protected:
    // Turns a callback into a return value. The callback writes to a local, so the queue is
    // settled before returning. If no answer comes, the test fails but continues with a default
    // result, which spares the caller an empty optional.
    IdentityResult Run(const std::function<void(Identity::Done)>& call) {
        std::optional<IdentityResult> answer;
        call([&](const IdentityResult& result) { answer = result; });
        EXPECT_FALSE(answer) << "answered inside the call";
        Settle();
        EXPECT_TRUE(answer) << "never answered";
        return answer.value_or(IdentityResult{});
    }
    // Does the same for FetchToken, and gives an empty string if no answer arrived.
    std::string Token(LocalIdentity& identity, bool force = true) {
        std::optional<IdentityTokenResult> answer;
        identity.FetchToken(force, [&](const IdentityTokenResult& result) { answer = result; });
        EXPECT_FALSE(answer);
        Settle();
        EXPECT_TRUE(answer && answer->Ok());
        return answer ? answer->token : std::string();
    }
};

TEST_F(IdentityTest, KeepsTheUserAcrossRunsAndSignsTokensTheKeyVerifies) {
    std::string userId;
    std::string token;
    {
        LocalIdentity identity;
        EXPECT_FALSE(identity.CurrentUser());
        auto result = Run([&](auto done) { identity.SignInAnonymously(done); });
        ASSERT_TRUE(result.Ok());
        EXPECT_TRUE(result.user->anonymous);
        userId = result.user->userId;
        // Signing in anonymously while a guest is already signed in returns that guest and makes
        // no new one.
        EXPECT_EQ(Run([&](auto done) { identity.SignInAnonymously(done); }).user->userId, userId);
        token = Token(identity);
    }
    LocalIdentity again;
    ASSERT_TRUE(again.CurrentUser());
    EXPECT_EQ(again.CurrentUser()->userId, userId);

    // The key is read after the first instance is gone. That its token still verifies shows the
    // key belongs to the folder and not to an instance.
    const auto key = LocalIdentity::Key();
    const auto now = Clock::UnixSeconds();
    EXPECT_EQ(LocalIdentity::VerifyToken(token, key, now), userId);
    EXPECT_EQ(LocalIdentity::VerifyToken(Token(again), key, now), userId);
    // Masking with perms::all removes the special bits, so this demands exactly read and write for
    // the owner and nothing for others.
    EXPECT_EQ(std::filesystem::status(StateFile::Folder() / "identity.key").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A token passes only whole, with its own key, and before it ends.
    auto otherKey = key;
    // Flipping a single bit of the key is enough to make the signature fail.
    otherKey[0] ^= 1;
    EXPECT_FALSE(LocalIdentity::VerifyToken(token, otherKey, now));
    // The token was made no later than now, so it ends at now + kTokenLifetime at the latest, and
    // one second more is past its end.
    EXPECT_FALSE(LocalIdentity::VerifyToken(token, key, now + LocalIdentity::kTokenLifetime + 1));
    Json forged = *LocalToken::Read(token);
    forged["user_id"] = "local-someone-else";
    const auto dot = token.find('.');
    const auto lastDot = token.rfind('.');
    // Exchanges only the middle part and keeps the genuine header and signature: "h.p.s" becomes
    // "h." plus the new payload plus ".s". The signature covers the old payload, so verification
    // must fail.
    const std::string swapped = token.substr(0, dot + 1) + Base64UrlEncode(WriteJson(forged)) + token.substr(lastDot);
    EXPECT_FALSE(LocalIdentity::VerifyToken(swapped, key, now));
    EXPECT_FALSE(LocalIdentity::VerifyToken("not a token", key, now));
}

TEST_F(IdentityTest, LinksOnceAndFindsTheLinkedUserAgain) {
    LocalIdentity identity;
    // The "sub" claim names the social account. The same credential serves the whole test, so each
    // later step refers to the account sailor-1.
    const auto social = IdentityCredential::Social(LocalToken::Make({{"sub", "sailor-1"}}, LocalIdentity::Key()));
    const auto guest = Run([&](auto done) { identity.SignInAnonymously(done); });

    auto linked = Run([&](auto done) { identity.LinkWithCredential(social, done); });
    ASSERT_TRUE(linked.Ok());
    // Linking upgrades the guest in place: the user id stays and only the anonymous state and
    // provider list change.
    EXPECT_EQ(linked.user->userId, guest.user->userId);
    EXPECT_FALSE(linked.user->anonymous);
    EXPECT_THAT(linked.user->providers, testing::ElementsAre("social"));
    EXPECT_EQ(Run([&](auto done) { identity.LinkWithCredential(social, done); }).error, "provider-already-linked");

    // Another guest cannot take the same account, but signing in with it returns to its user.
    Run([&](auto done) { identity.SignInAnonymously(done); });
    // The current user was linked and so no longer anonymous, which is why the sign-in above made
    // a new guest. That guest has no provider yet, so the error now concerns the credential and
    // not the user.
    EXPECT_EQ(Run([&](auto done) { identity.LinkWithCredential(social, done); }).error, "credential-already-in-use");
    auto back = Run([&](auto done) { identity.SignInWithCredential(social, done); });
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.user->userId, guest.user->userId);

    auto unlinked = Run([&](auto done) { identity.Unlink("social", done); });
    ASSERT_TRUE(unlinked.Ok());
    EXPECT_TRUE(unlinked.user->providers.empty());
    EXPECT_EQ(Run([&](auto done) { identity.Unlink("social", done); }).error, "no-such-provider");
}

TEST_F(IdentityTest, RefusesAnAppleTokenWithoutItsNonce) {
    LocalIdentity identity;
    const std::string raw = "raw-nonce";
    // The token carries the SHA-256 of the nonce in hex, while the credential carries the raw
    // text. The service can compare them only by hashing the raw text itself, so "wrong" doesn't
    // match.
    const auto token = LocalToken::Make({{"sub", "apple-1"}, {"nonce", ToHex(Sha256(raw))}}, LocalIdentity::Key());
    EXPECT_FALSE(Run([&](auto done) {
                     identity.SignInWithCredential(IdentityCredential::Apple(token, "code", "wrong"), done);
                 }).Ok());
    EXPECT_TRUE(Run([&](auto done) {
                    identity.SignInWithCredential(IdentityCredential::Apple(token, "code", raw), done);
                }).Ok());
}

TEST_F(IdentityTest, SetsADamagedFileAsideAndStartsAfresh) {
    ASSERT_TRUE(MakeFolder(StateFile::Folder()));
    // The text is valid JSON but not a valid user record, so this tests the check of the contents
    // and not the parser. The file must exist before the constructor runs, as that is where it
    // gets loaded and set aside.
    ASSERT_TRUE(WriteFileAtomic(StateFile::Folder() / "identity.json", R"({"users":[{"id":7}]})"));
    LocalIdentity identity;
    EXPECT_FALSE(identity.CurrentUser());
    EXPECT_TRUE(std::filesystem::exists(StateFile::Folder() / "identity.json.bad"));
}

}  // namespace
}  // namespace sr
