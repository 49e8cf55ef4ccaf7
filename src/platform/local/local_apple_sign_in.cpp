#include "platform/local/local_apple_sign_in.h"

#include "base/log.h"
#include "base/main_thread.h"
#include "base/random.h"
#include "platform/local/local_token.h"

namespace sr {
namespace {

constexpr std::size_t kCodeBytes = 16;

}  // namespace

void LocalAppleSignIn::Login(std::string nonceDigest, std::function<void(const AppleSignInResult&)> done) {
    Sheet sheet;
    sheet.key = "Apple";
    sheet.args = {_account.Name()};
    sheet.title = "Apple sign-in";
    sheet.text = "Sign in as \"" + _account.Name() + "\", with your name? This account lives on this computer only.";
    sheet.buttons = {"Continue", "Cancel"};
    _sheets.Open(std::move(sheet), [this, nonceDigest = std::move(nonceDigest),
                                    done = std::move(done)](std::optional<std::size_t> button) {
        AppleSignInResult result;
        if (button != 0) {
            result.errorCode = "Canceled";
        } else {
            try {
                result.identityToken =
                    LocalToken::Make({{"sub", _account.Id()}, {"name", _account.Name()}, {"nonce", nonceDigest}},
                                     StateFile::Key("apple.key"));
                result.authorizationCode = ToHex(SecureRandomBytes(kCodeBytes));
                result.outcome = AppleSignInResult::Outcome::Credential;
            } catch (const std::exception& e) {
                Log::Error("apple sign-in: {}", e.what());
                result.errorCode = "Failed";
            }
        }
        MainThread::Post(_scope, [done, result = std::move(result)] {
            if (done) done(result);
        });
    });
}

}  // namespace sr
