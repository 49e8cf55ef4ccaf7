/*
 * Fills the inviter's name and avatar and forwards the sign-in buttons to LoginManager. OnStart
 * waits for a single value of the invite's sender, Fetch requests that player's profile as JSON,
 * and the answer is published through the two reactive fields. Each button logs its click before
 * it looks for the manager, so the click is recorded even when there is none.
 */
#include "session/welcome.h"

#include "base/json.h"
#include "base/log.h"
#include "net/client.h"
#include "platform/http.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/invite_manager.h"
#include "session/login_manager.h"

namespace sr {

namespace {

Http& ProfileHttp() {
    static Http http;
    return http;
}

// A value of another type, such as a number, also yields an empty string instead of an exception.
std::string TextOf(const Json& root, const char* key) {
    const auto it = root.find(key);
    return it != root.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void Welcome::OnStart() {
    auto done = std::make_shared<bool>(false);
    auto handle = std::make_shared<Subscription>();
    Subscription wait = InviteManager::Sender.Subscribe(*this, [this, done, handle](const std::int64_t& sender) {
        if (*done) return;
        *done = true;
        // Ends the wait after one value; a sender of 0 ends it too, but fetches nothing.
        handle->Dispose();
        if (sender != 0) Fetch(sender);
    });
    *handle = wait;
    // If the value came during Subscribe, `handle` was still empty and its Dispose did not reach
    // this subscription.
    if (*done) wait.Dispose();
}

void Welcome::Fetch(std::int64_t sender) {
    const std::string url = Corvex::Client::BaseUrl() + "/profile?id=" + std::to_string(sender);
    ProfileHttp().Get(*this, url, {}, [this](const HttpResponse& answer) {
        if (!answer.Ok()) {
            Log::Warn("welcome: the inviter's profile did not come ({})", answer.error);
            return;
        }
        const auto parsed = ParseJson(answer.body);
        if (!parsed.Ok() || !parsed.root->is_object()) {
            Log::Warn("welcome: the inviter's profile is no JSON object");
            return;
        }
        // A missing or null text reads as empty, which shows the default picture.
        InviterName.Set(TextOf(*parsed.root, "name"));
        // Only the avatar and social id are filled in; the profile is published after both are
        // set, and after the name.
        auto profile = std::make_shared<Velmora::Protocol::Profile>();
        profile->SetAvatar(TextOf(*parsed.root, "avatar"));
        profile->SetSocialId(TextOf(*parsed.root, "social"));
        Inviter.Set(profile);
    });
}

void Welcome::AuthFB() {
    Analyst::LogLoading("WelcomeScreenFBClicked");
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}

void Welcome::AuthApple() {
    Analyst::LogLoading("WelcomeScreenAppleClicked");
    if (LoginManager::Instance) LoginManager::Instance->SignInWithApple();
}

void Welcome::AuthGuest() {
    Analyst::LogLoading("WelcomeScreenGuestClicked");
    if (LoginManager::Instance) LoginManager::Instance->SignInGuest();
}

}  // namespace sr
