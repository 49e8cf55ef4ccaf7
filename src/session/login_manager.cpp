/*
 * Runs sign-in from the first screen to the completed join and brings the player back after a
 * drop. The sign-in methods obtain a guest user or a credential and meet in Exchange, which trades
 * the identity token for a server token and logs the client in. An own profile followed by loaded
 * preferences leads to HandleLogin, which closes the waiting screens. Failures go through
 * HandleLoginFailed and drops through HandleDisconnect; both can end in Relogin. The waiting steps
 * are named timers, so one CancelAll stops them together. OnCreate has to run first, as it sets
 * Instance and the subscriptions.
 */
#include "session/login_manager.h"

#include <stdexcept>

#include "base/json.h"
#include "base/log.h"
#include "base/random.h"
#include "config/build/build_config_loader.h"
#include "config/firebase_config.h"
#include "config/message_system.h"
#include "engine/engine.h"
#include "engine/ui/ui_element.h"
#include "net/client.h"
#include "net/storage_handler.h"
#include "platform/preferences.h"
#include "platform/services/apple_sign_in.h"
#include "platform/services/crash_reporting.h"
#include "platform/services/identity.h"
#include "platform/services/play_games.h"
#include "platform/services/social_network.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/invite_manager.h"
#include "session/login_manager_util.h"
#include "session/profile_service.h"
#include "session/push_manager.h"
#include "session/services.h"

namespace sr {

using Corvex::Client;

// How long CheckLogin waits for a sign of life before it closes the client.
constexpr Seconds kLoginWatchdog{10.0};
// Counted from Relogin; a join or a finished login within this time cancels the report.
constexpr Seconds kServerUnreachableDelay{3.0};
// Measured from the last Relogin that renewed it; HandleDisconnect compares against it to choose
// between a silent retry and a message.
constexpr auto kReconnectDeadline = std::chrono::minutes(2);
constexpr auto kServerEventGap = std::chrono::seconds(10);
constexpr auto kFocusGrace = std::chrono::seconds(15);
constexpr int kNonceDraw = 16;
// The nonce alphabet: digits, upper-case letters without W, lower-case letters, then '-', '.' and '_'.
constexpr std::string_view kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
// GenerateRandomString uses a random byte directly as an index, so with 64 characters the values 0
// to 63 are kept, a quarter of the byte range.
static_assert(kNonceAlphabet.size() == 64);

LoginManager* LoginManager::Instance = nullptr;

namespace {

const std::vector<std::string> kReadPermissions{"public_profile", "user_friends"};

std::string AuthTypeName(AuthType type) {
    switch (type) {
        case AuthType::Guest: return "Guest";
        case AuthType::FB: return "FB";
        case AuthType::Apple: return "Apple";
        case AuthType::Google: return "Google";
    }
    // Reached when the value matches no case, which can happen because OnCreate casts a stored
    // integer to AuthType unchecked.
    return "Guest";
}

// A point in local clock ticks, to be compared with Clock::LocalNow and not with the UTC time that
// ServerUnreachable uses.
std::int64_t LocalIn(std::chrono::seconds span) {
    return Clock::LocalNow() + std::chrono::duration_cast<Ticks>(span).count();
}

/// Waits of the static entries that have no controller to own them.
Scope& StaticScope() {
    static Scope scope;
    return scope;
}

// Login and ShowFirstScreen are static and may run with no controller; their subscription then
// belongs to a scope that lives until the process ends.
Owner& AnOwner() {
    return LoginManager::Instance ? static_cast<Owner&>(*LoginManager::Instance) : StaticScope();
}

}  // namespace

// --- Small pieces ------------------------------------------------------------------------------------------------

std::string LoginManager::GenerateRandomString(int length) {
    // A length of zero or less throws, so callers never receive an empty nonce.
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    std::string result;
    result.reserve(static_cast<std::size_t>(length));
    while (result.size() < static_cast<std::size_t>(length)) {
        for (std::uint8_t byte : SecureRandomBytes(kNonceDraw)) {
            // Bytes past the alphabet are dropped, not wrapped with a modulo, so each character
            // stays equally likely whatever the alphabet's size. Byte 10 gives 'A', byte 200 is
            // skipped. About four of the 16 bytes survive a draw, so 32 characters take around
            // eight draws.
            if (byte >= kNonceAlphabet.size()) continue;
            result.push_back(kNonceAlphabet[byte]);
            if (result.size() == static_cast<std::size_t>(length)) break;
        }
    }
    return result;
}

// Apple is given this hash, while the credential carries the raw nonce; the identity service can
// then hash the raw one and compare it with the hash in Apple's token. Both must come from the
// same string.
std::string LoginManager::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    const Digest digest = Sha256(std::string_view(rawNonce));
    return ToHex(digest);
}

// Builds the JSON for the server's auth call. Empty profile fields are left out instead of being
// sent as blanks, and "token" appears only when a non-empty server token is passed.
std::string LoginManager::ExchangeBody(const IdentityUser& user, const std::string& identityToken,
                                       const std::optional<std::string>& serverToken) {
    Json body = Json::object();
    body["type"] = "firebase";
    body["accessToken"] = identityToken;
    if (!user.displayName.empty()) body["displayName"] = user.displayName;
    if (!user.photoUrl.empty()) body["avatar"] = user.photoUrl;
    if (serverToken && !serverToken->empty()) body["token"] = *serverToken;
    return WriteJson(body);
}

// Known codes become names and the rest stay numbers: 403 gives "Auth status: Forbidden", 418
// gives "Auth status: 418".
std::string LoginManager::AuthStatusMessage(long status) {
    static const std::map<long, std::string_view> names{{400, "BadRequest"},
                                                        {401, "Unauthorized"},
                                                        {402, "PaymentRequired"},
                                                        {403, "Forbidden"},
                                                        {404, "NotFound"},
                                                        {405, "MethodNotAllowed"},
                                                        {408, "RequestTimeout"},
                                                        {409, "Conflict"},
                                                        {410, "Gone"},
                                                        {413, "RequestEntityTooLarge"},
                                                        {415, "UnsupportedMediaType"},
                                                        {429, "TooManyRequests"},
                                                        {500, "InternalServerError"},
                                                        {501, "NotImplemented"},
                                                        {502, "BadGateway"},
                                                        {503, "ServiceUnavailable"},
                                                        {504, "GatewayTimeout"}};
    const auto it = names.find(status);
    return "Auth status: " + (it != names.end() ? std::string(it->second) : std::to_string(status));
}

void LoginManager::Show(const std::string& name) {
    UIElements::Current().Show(name, Category);
}

void LoginManager::Hide(const std::string& name) {
    UIElements::Current().Hide(name, Category);
}

bool LoginManager::IsShown(const std::string& name) {
    return UIElements::Current().IsVisible(name, Category);
}

// Without a controller, an identity service or a signed-in user the answer is true, so false means
// that a user with a real account is present.
bool LoginManager::IsAnonymous() {
    if (!Instance || !Instance->_auth) return true;
    const auto user = Instance->_auth->CurrentUser();
    return !user || user->anonymous;
}

// A missing photo address gives no value, never an empty string.
std::optional<std::string> LoginManager::Avatar() {
    if (!Instance || !Instance->_auth) return std::nullopt;
    const auto user = Instance->_auth->CurrentUser();
    if (!user || user->photoUrl.empty()) return std::nullopt;
    return user->photoUrl;
}

// --- Creation ----------------------------------------------------------------------------------------------------

void LoginManager::OnCreate() {
    // The type of the last accepted sign-in, so that a session resumed without a new sign-in is
    // still reported under it in HandleCompleteJoin.
    _authType = static_cast<AuthType>(Preferences::Device().GetInt(AuthTypeKey, 0));
    Instance = this;
    // The first screen asks for the push permission only when an earlier run has not enabled push.
    PushManager::LoadEnabled();
    IsAndroid.Raise();
    if (Services::apple && Services::apple->Supported()) _appleAuthManager = Services::apple;
    // These two subscriptions are kept in fields because OnDestroy ends them by hand; the others
    // below are tied to this object as their owner.
    _loginFailed = Client::OnLoginFailed.Subscribe(
        *this, [this](const Corvex::LoginFailureReason& reason) { HandleLoginFailed(reason); });
    _disconnect = Client::OnDisconnect.Subscribe(*this, [this] { HandleDisconnect(); });
    // The identity service is taken over only in this callback, so _auth may still be null when a
    // sign-in starts; the sign-in paths test for it.
    FirebaseConfig::Check(*this, [this] { _auth = Services::identity; });
    if (auto* social = Services::social) {
        if (social->IsInitialised()) {
            social->ActivateApp();
        } else {
            social->Init(
                [alive = AliveFlag()] {
                    if (alive.expired() || !Services::social) return;
                    if (Services::social->IsInitialised()) {
                        Services::social->ActivateApp();
                    } else {
                        Analyst::LogEvent("fb_error", "type", "FbInitCallback");
                    }
                },
                [alive = AliveFlag(), this](bool visible) {
                    // The network's own screens cover the game; the game stands still meanwhile.
                    if (!alive.expired()) GetEngine().SetTimeScale(visible ? 0.0f : 1.0f);
                });
        }
    }
    Client::Check([] { Hide(UiNoConnection); });
    Client::IsCompleteJoin.Subscribe(*this, [this](bool joined) {
        if (joined) HandleCompleteJoin();
    });
    MessageSystemHelper::OnMessageSubscribe(*this, [this](const std::string& message) { HandleMessage(message); });
    // Every own profile starts the wait, also one equal to the last: a reconnect with an unchanged profile must
    // close its busy overlay too.
    ProfileService::OnOwnProfile.Subscribe(*this, [this](const auto&) { WaitForPrefsThenLogin(); });
    if (auto* games = Services::playGames) {
        PlayGamesOptions options;
        options.requestEmail = true;
        // SignInWithGoogle builds its credential from the server code and the identity token, so
        // both have to be requested here.
        options.requestServerCode = true;
        options.forceRefresh = false;
        options.requestIdToken = true;
        options.debugLog = true;
        games->Configure(options);
    }
}

void LoginManager::OnDestroy() {
    _loginFailed.Dispose();
    _disconnect.Dispose();
    // Cleared only if it still points here; a newer controller that has taken the place must not
    // lose it.
    if (Instance == this) Instance = nullptr;
}

// Finishes the login once preferences are there, at once if they already are. Several profiles may
// each start a wait; that does no harm, since HandleLogin only cancels timers and hides screens.
void LoginManager::WaitForPrefsThenLogin() {
    auto done = std::make_shared<bool>(false);
    auto handle = std::make_shared<Subscription>();
    Subscription wait = Corvex::StorageHandler::Prefs.Subscribe(*this, [this, done, handle](const auto& prefs) {
        // A null value means not loaded yet, so the wait goes on; the flag keeps later values from
        // finishing it again.
        if (*done || !prefs) return;
        *done = true;
        handle->Dispose();
        HandleLogin();
    });
    *handle = wait;
    // If the callback ran inside Subscribe, handle was still empty and its Dispose could not reach
    // this subscription, so it is ended here. Only a wait that is still open is registered with
    // AddToDisconnect.
    if (*done) {
        wait.Dispose();
    } else {
        LoginManagerUtil::AddToDisconnect(wait);
    }
}

// --- Login -------------------------------------------------------------------------------------------------------

void LoginManager::Login() {
    if (Client::IsAuth()) {
        if (auto* client = Client::Instance()) client->Login();
        if (Instance) Instance->CheckLogin();
        return;
    }
    ShowFirstScreen();
    Hide(UiBusy);
}

// Starts the watchdog anew, so that repeated calls leave one timer counting from the latest.
// HandleLogin, Relogin and the ping answer in OnFocus stop it; if nothing does, the client is
// closed after ten seconds.
void LoginManager::CheckLogin() {
    Cancel("Disconnect");
    After("Disconnect", kLoginWatchdog, [] {
        if (auto* client = Client::Instance()) client->Close();
    });
}

// Picks the screen from InviteManager::Sender: 0 gives the first login, an inviter's id the
// welcome screen. Before that is decided, nothing is shown and the subscription waits for the
// first value.
void LoginManager::ShowFirstScreen() {
    if (Client::IsAuth()) return;
    if (!PushManager::IsEnable()) NativeWindow::Show();
    auto done = std::make_shared<bool>(false);
    auto handle = std::make_shared<Subscription>();
    Subscription wait = InviteManager::Sender.Subscribe(AnOwner(), [done, handle](const std::int64_t& sender) {
        // Sender changes again at the next completed join; the flag keeps that change from
        // bringing up a second screen.
        if (*done) return;
        *done = true;
        handle->Dispose();
        if (sender == 0) {
            Show(UiFirstLogin);
        } else {
            Analyst::LogLoading("WelcomeScreenShow");
            Show(UiWelcome);
        }
    });
    *handle = wait;
    // A value that was already there runs the callback before handle is filled, so the
    // subscription has to be ended here.
    if (*done) wait.Dispose();
}

// --- Sign-in -----------------------------------------------------------------------------------------------------

void LoginManager::BeginSignIn(AuthType type) {
    // Held only in memory for now; Exchange stores it once the server has accepted the sign-in, so
    // a failed attempt does not change the stored type.
    _authType = type;
    Analyst::LogEvent("ui_authorisation");
    Show(UiBusy);
}

void LoginManager::SignInGuest() {
    BeginSignIn(AuthType::Guest);
    if (!_auth) {
        HandleLoginFailed(std::string("firebase.init.error"));
        return;
    }
    _auth->SignInAnonymously([alive = AliveFlag(), this](const IdentityResult& result) {
        // The answer may come after this object is gone, and the captured pointer would then
        // dangle. The flag has to be tested before any member is touched, here and in the other
        // service callbacks.
        if (alive.expired()) return;
        if (result.Ok()) {
            Exchange(result.user, true, true);
        } else {
            HandleLoginError(result.error, 0);
        }
    });
}

// With withLogin false the account is exchanged and the sign-in type stored, but the client is not
// logged in with the new token.
void LoginManager::SignInWithFacebook(bool withLogin) {
    BeginSignIn(AuthType::FB);
    auto* social = Services::social;
    if (!social) {
        Analyst::LogEvent("fb_error", "type", "unavailable");
        HandleLoginFailed(std::string("login.failure.facebook.unavailable"));
        return;
    }
    // An open session of the social network already has an access token, so its login dialog is
    // skipped.
    if (social->IsLoggedIn()) {
        DoAuth(IdentityCredential::Social(social->AccessToken()), withLogin);
        return;
    }
    social->Login(kReadPermissions, [alive = AliveFlag(), this, withLogin](const SocialLoginResult& result) {
        if (alive.expired() || !Services::social) return;
        if (!Services::social->IsLoggedIn()) {
            // No session and no error text counts as the player backing out, which gives the
            // reason "login.failure.facebook.cancel". The prefix matters: HandleLoginFailed uses
            // it to show the connect-failure screen instead of logging in again.
            const std::string type = result.error.empty() ? "cancel" : result.error;
            Analyst::LogEvent("fb_error", "type", type);
            HandleLoginFailed("login.failure.facebook." + type);
            return;
        }
        DoAuth(IdentityCredential::Social(Services::social->AccessToken()), withLogin);
    });
}

void LoginManager::SignInWithApple() {
    BeginSignIn(AuthType::Apple);
    if (!_appleAuthManager) {
        Analyst::LogEvent("apple_error", "type", "unsupported");
        HandleLoginFailed(std::string("login.failure.apple"));
        return;
    }
    // The raw nonce is copied into the callback because it is needed again, unhashed, once Apple
    // answers.
    const std::string rawNonce = GenerateRandomString(32);
    _appleAuthManager->Login(GenerateSHA256NonceFromRawNonce(rawNonce), [alive = AliveFlag(), this,
                                                                         rawNonce](const AppleSignInResult& result) {
        if (alive.expired()) return;
        switch (result.outcome) {
            case AppleSignInResult::Outcome::Credential:
                DoAuth(IdentityCredential::Apple(result.identityToken, result.authorizationCode, rawNonce), true);
                return;
            case AppleSignInResult::Outcome::NoCredential:
                Analyst::LogEvent("apple_error", "type", "credential is null");
                HandleLoginFailed(std::string("login.failure.apple.credential"));
                return;
            case AppleSignInResult::Outcome::Error:
                Analyst::LogEvent("apple_error", "type", result.errorCode);
                HandleLoginFailed(std::string("login.failure.apple"));
                return;
        }
    });
}

void LoginManager::SignInWithGoogle() {
    BeginSignIn(AuthType::Google);
    Analyst::LogLoading("SignInWithGoogle");
    if (!Services::playGames) {
        Analyst::LogEvent("google_error", "type", "unknown");
        HandleLoginFailed(std::string("login.failure.google.credential"));
        return;
    }
    Services::playGames->Authenticate([alive = AliveFlag(), this](const PlayGamesResult& result) {
        if (alive.expired()) return;
        if (!result.ok) {
            Analyst::LogEvent("google_error", "type", "unknown");
            HandleLoginFailed(std::string("login.failure.google.credential"));
            return;
        }
        DoAuth(IdentityCredential::Google(result.identityToken, result.serverCode), true);
    });
}

// A guest's identity is linked to the credential first, so that the guest keeps the same identity
// account. Linking can fail, for example when the credential already belongs to another account;
// the player is then signed in to that account instead. Without a user, or with a named one, the
// credential is used directly.
void LoginManager::DoAuth(const IdentityCredential& credential, bool withLogin) {
    // The identity service is asked only once it is there.
    if (!_auth) {
        HandleLoginFailed(std::string("signin.init.error"));
        return;
    }
    const auto user = _auth->CurrentUser();
    if (user && user->anonymous) {
        _auth->LinkWithCredential(
            credential, [alive = AliveFlag(), this, credential, withLogin](const IdentityResult& result) {
                if (alive.expired()) return;
                if (result.Ok()) {
                    // No server token goes along after a link, unlike after a guest or credential
                    // sign-in, which passes true.
                    Exchange(result.user, false, withLogin);
                } else {
                    Log::Warn("sign-in: the link failed ({}); signing in with the credential", result.error);
                    SignInWithCredential(credential, withLogin);
                }
            });
        return;
    }
    SignInWithCredential(credential, withLogin);
}

void LoginManager::SignInWithCredential(const IdentityCredential& credential, bool withLogin) {
    if (!_auth) {
        HandleLoginFailed(std::string("signin.init.error"));
        return;
    }
    _auth->SignInWithCredential(credential, [alive = AliveFlag(), this, withLogin](const IdentityResult& result) {
        if (alive.expired()) return;
        if (result.Ok()) {
            Exchange(result.user, true, withLogin);
        } else {
            HandleLoginError(result.error, 0);
        }
    });
}

// The common end of the sign-ins: it fetches an identity token, sends it to the server and acts on
// the server token that comes back. withToken adds the server token already held, if there is one;
// withLogin decides whether the client then logs in.
void LoginManager::Exchange(const std::optional<IdentityUser>& user, bool withToken, bool withLogin) {
    if (!user || !_auth) {
        HandleLoginFailed(Corvex::LoginFailureReason::Unknown);
        return;
    }
    _auth->FetchToken(
        true, [alive = AliveFlag(), this, user = *user, withToken, withLogin](const IdentityTokenResult& fresh) {
            if (alive.expired()) return;
            if (!fresh.Ok()) {
                HandleLoginError(fresh.error, 0);
                return;
            }
            std::optional<std::string> stored;
            // Read when the identity token has arrived, not when the sign-in began, so it is the
            // token held at the moment of sending.
            if (withToken && Client::IsAuth()) stored = Client::Token();
            Client::Auth(
                *this, ExchangeBody(user, fresh.token, stored),
                [this, withLogin](const std::string& token) {
                    auto& prefs = Preferences::Device();
                    // Written before the withLogin test, so that linking an account without a new
                    // login is remembered too.
                    prefs.SetInt(AuthTypeKey, static_cast<int>(_authType));
                    prefs.Save();
                    if (!withLogin) return;
                    auto* client = Client::Instance();
                    if (!client) return;
                    if (token == Client::Token() && Client::LoggedIn) {
                        // The same token leaves the socket as it is; the own profile still has to come to close the
                        // busy overlay.
                        ProfileService::Request(0);
                        return;
                    }
                    client->Login(token);
                },
                [this](const Corvex::AuthException& error) {
                    // The server's text follows the status when there is one: status 403 with
                    // "banned" gives "Auth status: Forbidden banned". The bare status is passed as
                    // well, because HandleLoginError picks the reason from it.
                    HandleLoginError(
                        AuthStatusMessage(error.StatusCode) + (error.message.empty() ? "" : " " + error.message),
                        error.StatusCode);
                });
        });
}

// --- Failures and drops ------------------------------------------------------------------------------------------

void LoginManager::HandleLoginError(const std::string& message, long status) {
    Log::Error("HandleLoginFailed: {}", message);
    Analyst::LogEvent("HandleLoginFailed", "error", message);
    constexpr long kForbidden = 403;
    HandleLoginFailed(std::string(status == kForbidden ? "login.failure.auth" : "login.failure.badrequest"));
    ShowFirstScreen();
}

void LoginManager::HandleLoginFailed(Corvex::LoginFailureReason reason) {
    switch (reason) {
        case Corvex::LoginFailureReason::Token: HandleLoginFailed(std::string("login.failure.token")); return;
        case Corvex::LoginFailureReason::Version: HandleLoginFailed(std::string("login.failure.version")); return;
        // Unknown lands here too, which is what Exchange passes when there is no user or identity
        // service.
        default: HandleLoginFailed(std::string("login.failure.other")); return;
    }
}

// Sorts failures into three ways on: a bad token is dropped and Login runs at once, a
// social-network failure shows its own screen and ends the attempt, and the rest go to Relogin.
void LoginManager::HandleLoginFailed(const std::string& reason) {
    if (reason == "login.failure.token") {
        // Has to come before Login, which branches on Client::IsAuth and should not try again with
        // the refused token.
        if (auto* client = Client::Instance()) client->CleanToken();
        Login();
        return;
    }
    if (reason.starts_with("login.failure.facebook")) {
        Hide(UiBusy);
        Show(UiFbConnectFail);
        return;
    }
    Relogin();
}

void LoginManager::Relogin() {
    // While the counter is above zero, a retry uses up one count and leaves the deadline alone;
    // after that each retry moves the deadline two minutes ahead.
    if (_splashCounter > 0) {
        --_splashCounter;
    } else {
        _autoReconnect = LocalIn(kReconnectDeadline);
    }
    Show(UiBusy);
    // Must come before the new timers are set, or it would cancel them as well. It also stops a
    // running watchdog, which could otherwise close the client in the middle of the new attempt.
    CancelAll();
    // A response waiting in the message system takes the place of the delayed login, so only one
    // of the two runs.
    if (MessageSystem::HasResponse()) {
        MessageSystem::RunResponse();
    } else {
        After("DoLogin", _reloginTimeout, [] { Login(); });
    }
    After("ServerUnreachable", kServerUnreachableDelay, [this] { ServerUnreachable(); });
}

void LoginManager::HandleDisconnect() {
    // HandleCompleteJoin reads this to tell a reconnect from a first join.
    _connectionLost = true;
    Hide(UiFbConnectFail);
    LoginManagerUtil::DisposeSession();
    // Past the deadline the drop is retried silently; before it, the player gets a message and
    // Relogin follows from its callback. With a Relogin at 12:00 the deadline is 12:02, so a drop
    // at 12:01 shows the message and one at 12:05 does not.
    if (_autoReconnect < Clock::LocalNow()) {
        Relogin();
        return;
    }
    Hide(UiBusy);
    MessageSystem::Send(ClientDisconnected, {}, [alive = AliveFlag(), this] {
        if (!alive.expired()) Relogin();
    });
}

void LoginManager::HandleMessage(const std::string& message) {
    if (message == ConnectionLostLoadConfig) {
        Analyst::LogEvent("Connection lost", "type_problem", "loadconfig");
        Relogin();
    } else if (message == ClientDisconnected) {
        // With an authorisation the connection alone is missing; without one the player has to
        // sign in again.
        if (Client::IsAuth()) {
            Show(UiNoConnection);
        } else {
            ShowFirstScreen();
        }
    }
}

void LoginManager::ServerUnreachable() {
    // Limits the event to one in ten seconds: after one at second 0, a call at second 8 is dropped
    // and one at second 10 is logged.
    if (Clock::UtcNow() < _serverUnreachable) return;
    _serverUnreachable = Clock::UtcNow() + std::chrono::duration_cast<Ticks>(kServerEventGap).count();
    Json properties{{"type_problem", "server"}};
    if (const auto error = Client::ConnectionError()) properties["socket_error"] = *error;
    Analyst::LogEvent("Connection lost", properties);
}

// --- Completion --------------------------------------------------------------------------------------------------

void LoginManager::HandleCompleteJoin() {
    const std::string base = Client::BaseUrl();
    std::string server = "Dev";
    // The first match wins, so an address containing both "prod" and "test" counts as Prod; one
    // with none of the three words stays Dev.
    if (base.find("prod") != std::string::npos) {
        server = "Prod";
    } else if (base.find("test") != std::string::npos) {
        server = "Test";
    } else if (base.find("balance") != std::string::npos) {
        server = "Balance";
    }
    const std::string id = std::to_string(Client::Id.load());
    // Ids from other servers get the server name in front, so player 42 is "42" on Prod and
    // "Test42" on Test, and the two do not merge in the analytics. Crash reports keep the plain
    // id, with the server as a separate key.
    Analyst::SetUserId(server == "Prod" ? id : server + id);
    if (auto* crash = Services::crashReporting) {
        crash->SetCustomKey("Server", server);
        crash->SetUserId(id);
    }
    Hide(UiNoConnection);
    if (_connectionLost) {
        // The join proves that the server answers, so a report still waiting out its three seconds
        // must not be sent.
        Cancel("ServerUnreachable");
        _connectionLost = false;
        Analyst::LogEvent("Connection lost", "type_problem", "auth");
    }
    Analyst::Set("Typeserver", server);
    if (const auto build = Util::GetGlobal("buildVersion", ""); !build.empty()) {
        Analyst::Set("build", build);
    }
    // The type becomes part of the event name, as in "Guest_authorisation".
    Analyst::LogEvent(AuthTypeName(_authType) + "_authorisation");
}

// Stops the watchdog, a pending retry and the unreachable report together; a watchdog left running
// would close the connection that has just been made.
void LoginManager::HandleLogin() {
    CancelAll();
    Hide(UiBusy);
    Hide(UiFirstLogin);
    Hide(UiWelcome);
}

// Tells the server first, then ends the local session and removes the link in the identity
// service. A failed unlink is only logged and undoes nothing. The overlay is not closed here;
// HandleLogin does that after the next own profile.
void LoginManager::FbLogout() {
    Show(UiBusy);
    Protocol::ChangeProfile change;
    change.SetFbLogout(true);
    Client::Send(Velmora::Protocol::Messages::ChangeProfile, change);
    if (Services::social && Services::social->IsLoggedIn()) Services::social->Logout();
    if (_auth && _auth->CurrentUser())
        _auth->Unlink("social", [](const IdentityResult& result) {
            if (!result.Ok()) Log::Warn("sign-in: unlinking the social network failed: {}", result.error);
        });
}

// Answers whether a social-network session is open, asking for a login if needed. The callback may
// run before this returns, and it is not called at all if the owner is gone when the login ends.
// Guests get false without seeing a dialog.
void LoginManager::CheckFacebook(Owner& owner, std::function<void(bool)> callback) {
    auto* social = Services::social;
    if (social && social->IsLoggedIn()) {
        callback(true);
        return;
    }
    if (!social || ProfileService::IsGuest()) {
        callback(false);
        return;
    }
    social->Login(kReadPermissions,
                  [alive = owner.AliveFlag(), callback = std::move(callback)](const SocialLoginResult&) {
                      if (alive.expired()) return;
                      // The session is asked for its state instead of reading the login result, so
                      // a cancelled and a failed login both give false.
                      callback(Services::social && Services::social->IsLoggedIn());
                  });
}

// --- Focus -------------------------------------------------------------------------------------------------------

void LoginManager::OnFocus(bool focused) {
    if (!Client::LoggedIn) return;
    if (!focused) {
        _waitingTime = LocalIn(kFocusGrace);
        return;
    }
    // A return within 15 seconds is checked without covering the game. An overlay that is already
    // up belongs to another step, so it is neither shown again nor marked as ours.
    if (!IsShown(UiBusy) && Clock::LocalNow() > _waitingTime) {
        Show(UiBusy);
        _focusShowedBusy = true;
    }
    CheckLogin();
    Client::RxPing(*this, [this](std::int64_t) {
        // Hides the overlay only if this check put it up; one shown by a login in progress has to
        // stay.
        if (_focusShowedBusy) {
            _focusShowedBusy = false;
            Hide(UiBusy);
        }
        Cancel("Disconnect");
    });
}

}  // namespace sr
