#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/event.h"
#include "engine/scene/component.h"
#include "net/op_code.h"

namespace sr {

class AppleSignIn;
class Identity;
struct IdentityCredential;
struct IdentityUser;

/// The sign-in kind of the current or last sign-in, stored on the device as its number.
enum class AuthType : int { Guest = 0, FB = 1, Apple = 2, Google = 3 };

/// The one controller of who the player is and of the server session's life. It signs the player in with the
/// identity service (guest, social network, Apple, Google Play Games), trades the identity token for the game
/// server's own over HTTP, starts the socket login, guards the login and the connection with timed watchdogs,
/// and after every drop ends the session's subscriptions and decides whether to reconnect silently or to show
/// "NoConnection".
///
/// Reconnect rule: every `Relogin` counts. The first two set no deadline; each later one sets it two minutes
/// ahead. A drop while no deadline is pending reconnects silently; a drop before it asks the player.
///
/// Its windows are UI elements of the category "LoginManager": "FirstLogin", "Welcome", "FbConnect",
/// "FbConnectFail", "NoConnection", "ForceUpdate" and the busy overlay "Busy".
class LoginManager : public Component {
public:
    static constexpr const char* Category = "LoginManager";
    static constexpr const char* ConnectionLostLoadConfig = "CoreModel.BadConnection";
    static constexpr const char* ClientDisconnected = "Client.Disconnected";
    static constexpr const char* UiNoConnection = "NoConnection";
    static constexpr const char* UiFirstLogin = "FirstLogin";
    static constexpr const char* UiWelcome = "Welcome";
    static constexpr const char* UiFbConnectFail = "FbConnectFail";
    static constexpr const char* UiBusy = "Busy";
    static constexpr const char* AuthTypeKey = "AuthType";

    static LoginManager* Instance;

    /// Raised once at creation; what they start is scene data. `IsIos` is never raised here.
    Event<> IsIos;
    Event<> IsAndroid;

    /// Delay before a reconnect attempt (a setting of the component).
    Seconds _reloginTimeout{2.0};

    /// With a stored server token: logs the socket in and arms the login watchdog. Without: the first screen.
    static void Login();
    void CheckLogin();
    static void ShowFirstScreen();

    void SignInGuest();
    void SignInWithFacebook(bool withLogin);
    void SignInWithApple();
    void SignInWithGoogle();
    void Relogin();
    void FbLogout();

    /// Whether a social-network session is there, logging in to the network when the player has an account.
    static void CheckFacebook(Owner& owner, std::function<void(bool)> callback);
    [[nodiscard]] static bool IsAnonymous();
    [[nodiscard]] static std::optional<std::string> Avatar();

    static void Show(const std::string& name);
    static void Hide(const std::string& name);
    [[nodiscard]] static bool IsShown(const std::string& name);

    /// The raw nonce of an Apple sign-in: `length` characters from a 64-character alphabet, drawn from the
    /// cryptographic source. Throws for a length of 0 or less.
    [[nodiscard]] static std::string GenerateRandomString(int length);
    /// SHA-256 of the raw nonce as 64 lower-case hexadecimal digits.
    [[nodiscard]] static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
    /// The exchange body for the sign-in service, members in their fixed order.
    [[nodiscard]] static std::string ExchangeBody(const IdentityUser& user, const std::string& identityToken,
                                                  const std::optional<std::string>& serverToken);
    /// "Auth status: " and the standard name of the HTTP status, without spaces.
    [[nodiscard]] static std::string AuthStatusMessage(long status);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

private:
    void BeginSignIn(AuthType type);
    void DoAuth(const IdentityCredential& credential, bool withLogin);
    void SignInWithCredential(const IdentityCredential& credential, bool withLogin);
    void Exchange(const std::optional<IdentityUser>& user, bool withToken, bool withLogin);
    void HandleLoginFailed(Corvex::LoginFailureReason reason);
    void HandleLoginFailed(const std::string& reason);
    void HandleLoginError(const std::string& message, long status);
    void HandleDisconnect();
    void HandleMessage(const std::string& message);
    void HandleCompleteJoin();
    void HandleLogin();
    void ServerUnreachable();
    void WaitForPrefsThenLogin();

    AuthType _authType = AuthType::Guest;
    int _splashCounter = 2;
    std::int64_t _autoReconnect = 0;
    bool _connectionLost = false;
    std::int64_t _serverUnreachable = 0;
    std::int64_t _waitingTime = 0;
    bool _focusShowedBusy = false;
    Identity* _auth = nullptr;
    AppleSignIn* _appleAuthManager = nullptr;
    Subscription _loginFailed;
    Subscription _disconnect;
};

}  // namespace sr
