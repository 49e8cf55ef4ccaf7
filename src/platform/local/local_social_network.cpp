/*
 * Imitates a social network with a single local account whose login state is a flag stored on that
 * account. Login and app requests open a sheet, report the overlay as visible while it is up, and
 * post their answers to the main thread. The token and user id are derived from the account on
 * demand and are empty while the flag is off.
 */
#include "platform/local/local_social_network.h"

#include <fmt/format.h>

#include "base/log.h"
#include "base/main_thread.h"
#include "base/random.h"
#include "platform/local/local_token.h"

namespace sr {
namespace {

constexpr const char* kLoggedIn = "loggedIn";
constexpr std::size_t kRequestIdBytes = 8;

}  // namespace

LocalSocialNetwork::LocalSocialNetwork(std::string pictureEndpoint) : _pictureEndpoint(std::move(pictureEndpoint)) {}

void LocalSocialNetwork::Init(std::function<void()> initialised, std::function<void(bool visible)> overlayVisible) {
    // Kept at once, while `_initialised` turns true only in the posted task, just before the
    // callback runs.
    _overlayVisible = std::move(overlayVisible);
    MainThread::Post(_scope, [this, initialised = std::move(initialised)] {
        _initialised = true;
        if (initialised) initialised();
    });
}

void LocalSocialNetwork::ActivateApp() {
    Log::Info("social: app activated");
}

void LocalSocialNetwork::Overlay(bool visible) {
    if (_overlayVisible) _overlayVisible(visible);
}

void LocalSocialNetwork::Login(std::vector<std::string> permissions,
                               std::function<void(const SocialLoginResult&)> done) {
    // An account already logged in gets no sheet and no overlay report, but its answer is posted
    // too, so callers see the same order either way.
    if (IsLoggedIn()) {
        MainThread::Post(_scope, [done = std::move(done)] {
            if (done) done({.loggedIn = true, .cancelled = false, .error = {}});
        });
        return;
    }
    Sheet sheet;
    sheet.key = "SocialSignIn";
    sheet.args = {_account.Name(), fmt::format("{}", fmt::join(permissions, ", "))};
    sheet.title = "Social network";
    sheet.text = fmt::format("Sign in as \"{}\"? The game may read: {}.\nThis account lives on this computer only.",
                             _account.Name(), fmt::join(permissions, ", "));
    sheet.buttons = {"Sign in", "Cancel"};
    Overlay(true);
    _sheets.Open(std::move(sheet), [this, done = std::move(done)](std::optional<std::size_t> button) {
        const bool signedIn = button == 0;
        // Set before the answer is posted, so `IsLoggedIn` and `AccessToken` already reflect the
        // login when `done` runs.
        if (signedIn) _account.SetFlag(kLoggedIn, true);
        MainThread::Post(_scope, [this, signedIn, done] {
            // Pairs with the `Overlay(true)` above and comes before `done`, so the caller
            // continues with the overlay already reported as gone.
            Overlay(false);
            if (done) done({.loggedIn = signedIn, .cancelled = !signedIn, .error = {}});
        });
    });
}

bool LocalSocialNetwork::IsLoggedIn() const {
    return _account.Flag(kLoggedIn);
}

// Makes a token on each call. Empty means either not logged in or that the key or token could not
// be made; only the second case is logged.
std::string LocalSocialNetwork::AccessToken() const {
    if (!IsLoggedIn()) return {};
    try {
        return LocalToken::Make({{"sub", _account.Id()}, {"name", _account.Name()}}, StateFile::Key("social.key"));
    } catch (const std::exception& e) {
        Log::Error("social: {}", e.what());
        return {};
    }
}

std::string LocalSocialNetwork::UserId() const {
    return IsLoggedIn() ? _account.Id() : std::string();
}

void LocalSocialNetwork::Logout() {
    _account.SetFlag(kLoggedIn, false);
}

void LocalSocialNetwork::FriendIds(std::function<void(std::vector<std::string> ids, std::string error)> done) {
    // Read at the time of the call, so a logout before the answer does not change it. The list is
    // empty in both cases; the error text tells them apart.
    const bool loggedIn = IsLoggedIn();
    MainThread::Post(_scope, [done = std::move(done), loggedIn] {
        if (done) done({}, loggedIn ? std::string() : std::string("not logged in"));
    });
}

void LocalSocialNetwork::AppRequest(std::string message, std::string title,
                                    std::function<void(const SocialRequestResult&)> done) {
    Sheet sheet;
    sheet.key = "SocialRequest";
    sheet.args = {title, message};
    sheet.title = "Social network: " + title;
    sheet.text = message + "\nNothing is sent: there are no friends on this computer.";
    sheet.buttons = {"Send", "Cancel"};
    Overlay(true);
    _sheets.Open(std::move(sheet), [this, done = std::move(done)](std::optional<std::size_t> button) {
        // The answer copies the network's raw JSON form: a request id of 16 hex digits with an
        // empty "to" list, or {"cancelled": true} for any answer but the first button.
        Json raw = button == 0 ? Json{{"request", ToHex(SecureRandomBytes(kRequestIdBytes))}, {"to", Json::array()}}
                               : Json{{"cancelled", true}};
        MainThread::Post(_scope, [this, done, raw = WriteJson(raw)] {
            Overlay(false);
            if (done) done({.raw = raw, .error = {}});
        });
    });
}

std::string LocalSocialNetwork::PictureUrl(std::string_view userId) const {
    // The parts are joined as they are: user "social-1" gives the endpoint followed by
    // "/social-1/picture", so the endpoint should not end in a slash.
    return fmt::format("{}/{}/picture", _pictureEndpoint, userId);
}

}  // namespace sr
