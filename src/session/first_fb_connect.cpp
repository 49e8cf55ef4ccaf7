#include "session/first_fb_connect.h"

#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/first_screen.h"
#include "session/login_manager.h"
#include "session/login_manager_util.h"
#include "session/profile_service.h"

namespace sr {

Command<> FirstFBConnect::Complete;

namespace {

/// Calls `then` once, on the first value of `value` that passes `pass` (the current one included), within the
/// session and while `owner` lives.
template <class T, class Pass, class Then>
void WithinSession(Owner& owner, const Reactive<T>& value, Pass pass, Then then) {
    auto done = std::make_shared<bool>(false);
    auto handle = std::make_shared<Subscription>();
    Subscription wait = value.Subscribe(owner, [done, handle, pass, then](const T& v) {
        if (*done || !pass(v)) return;
        *done = true;
        handle->Dispose();
        then();
    });
    *handle = wait;
    if (*done) {
        wait.Dispose();
    } else {
        LoginManagerUtil::AddToDisconnect(wait);
    }
}

/// A player who needs no prompt: one with a social account, or an identity user that is no guest (an Apple or
/// Google link gives no social id).
bool HasAccount(const ProfileService::ProfilePtr& profile) {
    return (profile && !profile->SocialId().empty()) || !LoginManager::IsAnonymous();
}

}  // namespace

void FirstFBConnect::Init() {
    IsAndroid.Raise();
    _isFirstAuth = !Corvex::Client::IsAuth();
    auto once = std::make_shared<Subscription>();
    *once = Complete.Subscribe(*this, [once] {
        once->Dispose();
        LoginManager::Hide(UiFbConnect);
    });
    Corvex::Client::RxOnLoginFailed.Subscribe(*this, [this](const auto&) { _isFirstAuth = true; });
}

void FirstFBConnect::CompleteJoin() {
    LoginManager::Hide(UiFbConnect);
    if (_isFirstAuth) {
        Complete.Execute();
        return;
    }
    WithinSession(
        *this, FirstScreen::SceneLoaded, [](bool loaded) { return loaded; }, [this] { Check(); });
}

void FirstFBConnect::Check() {
    Analyst::LogLoading("FbConnectCheckProfile");
    WithinSession(
        *this, ProfileService::Current, [](const ProfileService::ProfilePtr& p) { return p != nullptr; },
        [this] {
            Analyst::LogLoading("FbConnectProfileIsLoad");
            if (HasAccount(ProfileService::Current.Get())) {
                Complete.Execute();
                return;
            }
            WithinSession(
                *this, FirstScreen::ShipLoaded, [](bool loaded) { return loaded; },
                [] {
                    Analyst::LogLoading("FbConnectShow");
                    LoginManager::Show(UiFbConnect);
                });
        });
}

void FirstFBConnect::FbAuth() {
    Analyst::LogLoading(" FBConnectFbClicked");
    AfterAuth();
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}

void FirstFBConnect::AppleAuth() {
    Analyst::LogLoading(" FBConnectAppleClicked");
    AfterAuth();
    if (LoginManager::Instance) LoginManager::Instance->SignInWithApple();
}

void FirstFBConnect::PlayAsGuest() {
    Analyst::LogLoading(" FBConnectGuestClicked");
    Analyst::LogEvent("ui_authorisation");
    Complete.Execute();
}

void FirstFBConnect::AfterAuth() {
    // Every own profile after the link counts, also one equal to the last.
    auto once = std::make_shared<Subscription>();
    *once = LoginManagerUtil::AddToDisconnect(
        ProfileService::OnOwnProfile.Subscribe(*this, [once](const ProfileService::ProfilePtr& profile) {
            if (!HasAccount(profile)) return;
            once->Dispose();
            Complete.Execute();
        }));
}

void FirstFBConnect::Disconnect() {
    LoginManager::Hide(UiFbConnect);
}

}  // namespace sr
