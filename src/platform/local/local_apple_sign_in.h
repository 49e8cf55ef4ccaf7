#pragma once

#include "base/lifetime.h"
#include "platform/local/local_account.h"
#include "platform/local/sheet_desk.h"
#include "platform/services/apple_sign_in.h"

namespace sr {

/// Apple sign-in on the desktop: a sheet with cancel and one account per data folder ("services/apple.json").
/// The identity token is a local token with {"sub": ACCOUNT, "nonce": DIGEST}, signed with "services/apple.key";
/// a cancel answers the error "Canceled". Answers come on a later frame.
class LocalAppleSignIn final : public AppleSignIn {
public:
    [[nodiscard]] bool Supported() const override { return true; }
    void Login(std::string nonceDigest, std::function<void(const AppleSignInResult&)> done) override;

    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    LocalAccount _account{"apple.json", "apple-"};
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
