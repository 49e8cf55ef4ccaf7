#pragma once

#include "base/lifetime.h"
#include "platform/local/local_account.h"
#include "platform/local/sheet_desk.h"
#include "platform/services/social_network.h"

namespace sr {

/// The social network of the desktop: one account per data folder ("services/social.json"), a login sheet with
/// cancel, and no friends. The access token is a local token (local_token.h) with {"sub": ACCOUNT, "name": NAME},
/// signed with "services/social.key". Answers come on a later frame.
class LocalSocialNetwork final : public SocialNetwork {
public:
    /// `pictureEndpoint` is where the network serves profile pictures (a setting).
    explicit LocalSocialNetwork(std::string pictureEndpoint);

    void Init(std::function<void()> initialised, std::function<void(bool visible)> overlayVisible) override;
    [[nodiscard]] bool IsInitialised() const override { return _initialised; }
    void ActivateApp() override;
    void Login(std::vector<std::string> permissions, std::function<void(const SocialLoginResult&)> done) override;
    [[nodiscard]] bool IsLoggedIn() const override;
    [[nodiscard]] std::string AccessToken() const override;
    [[nodiscard]] std::string UserId() const override;
    void Logout() override;
    void FriendIds(std::function<void(std::vector<std::string> ids, std::string error)> done) override;
    void AppRequest(std::string message, std::string title,
                    std::function<void(const SocialRequestResult&)> done) override;
    [[nodiscard]] std::string PictureUrl(std::string_view userId) const override;

    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    void Overlay(bool visible);

    std::string _pictureEndpoint;
    mutable LocalAccount _account{"social.json", "social-"};
    bool _initialised = false;
    std::function<void(bool)> _overlayVisible;
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
