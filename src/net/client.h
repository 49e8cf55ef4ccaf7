#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/reactive.h"
#include "net/event_processor.h"
#include "net/messages_util.h"
#include "net/op_code.h"
#include "net/proto_parser.h"
#include "net/result_util.h"
#include "platform/dispatch.h"
#include "protocol/core.fwd.h"

namespace sr {
class Preferences;
class TcpConnection;
}  // namespace sr

namespace Corvex {

class Channel;

/// The client's settings: where the game server and the sign-in service are, and its three timings.
struct ClientSettings {
    bool testMode = false;
    std::string url = "tcp://127.0.0.1:1139";
    std::string baseUrl = "http://127.0.0.1:8080";
    /// Handed to the token decoder, which does not verify; empty unless a setting gives one.
    std::string publicKey;
    bool developmentBuild = false;
    /// A development build's server token to start with, used when the device has none.
    std::string developmentToken;
    float connectionTimeout = 3.0f;
    int pingInterval = 20;
    int checkConnectionSec = 3;

    /// Reads the settings under "corvex." ("corvex.test." when the user setting "corvex.test" is on) from the
    /// build settings, and the development flag and token from the user settings. Absent keys keep the defaults.
    using Lookup = std::function<std::optional<std::string>(const std::string&)>;
    static ClientSettings Read(const Lookup& buildSettings, const Lookup& userSettings);
};

/// A sign-in exchange without a 2xx answer; `StatusCode` is 0 when no answer came at all.
struct AuthException {
    long StatusCode = 0;
    std::string message;
};

/// The one connection to the game server. It keeps the server token on the device, reads the player's id from
/// it, connects and logs in, pings every 20 s and closes when a pong is 3 s late, and runs one disconnect
/// sequence on the main thread whenever the connection ends. Incoming frames are handled one per frame through
/// the event queue it drains; session messages go to the result callbacks, the channels, the complete-join
/// handling or every message handler.
///
/// Sockets complete on the platform's network thread and hand only bytes over; the reassembly buffer and every
/// handler live on the main thread. Frames go out whole and in order from one send queue per connection.
class Client : public EventProcessor {
public:
    static constexpr const char* TokenKey = "_s_token";
    static constexpr std::size_t MaxRead = 8192;

    /// Creation: reads the settings and becomes `Instance`. `prefs` holds the saved token; `toMain` is where the
    /// connection's completions go (by default the main-thread queue).
    explicit Client(ClientSettings settings, sr::Preferences* prefs = nullptr, sr::Dispatch toMain = {});
    ~Client() override;

    // Session state, one per process.
    static inline std::atomic<bool> LoggedIn = false;
    static inline std::atomic<std::int64_t> Id = 0;
    static inline sr::Reactive<bool> IsCompleteJoin{false};
    static std::string Token();
    static bool IsAuth();
    static std::string BaseUrl();
    static std::optional<std::string> ConnectionError();
    static bool TestMode();
    static Client* Instance() { return _instance; }

    static inline sr::Event<> OnLoginSuccess;
    static inline sr::Event<LoginFailureReason> OnLoginFailed;
    static inline sr::Event<> OnDisconnect;
    static inline sr::Event<std::shared_ptr<Channel>> OnJoin;
    static inline sr::Event<std::shared_ptr<Channel>> OnLeave;
    static inline sr::Event<> OnCompleteJoin;
    static inline sr::Event<int, Bytes> OnHandleMessage;
    static inline sr::Event<> AfterOnHandleMessage;
    static inline sr::Event<int, int, Params> OnResult;
    static inline sr::Command<> RxOnLoginSuccess;
    static inline sr::Command<LoginFailureReason> RxOnLoginFailed;
    static inline sr::Command<std::shared_ptr<const Protocol::Result>> RxOnResult;
    static inline sr::Command<> RxOnCompleteJoin;
    /// Round trip of each answered ping, in ticks of 100 ns.
    static inline sr::Command<std::int64_t> OnPing;
    static inline sr::Command<> RxOnDisconnect;

    /// Posts the sign-in exchange to `BaseUrl` + "/auth"; the server token or the failure comes back on the main
    /// thread, while `owner` lives.
    static void Auth(sr::Owner& owner, std::string data, std::function<void(const std::string&)> onToken,
                     std::function<void(const AuthException&)> onError);

    /// Saves `token` (or, with none, loads the saved one), reads the player's id and connects. A token that
    /// cannot be read is refused like the server refuses it: a login failure with reason Token.
    void Login(std::optional<std::string> token = std::nullopt);
    void CleanToken();
    /// Runs `callback` now when logged in, else once at the next login success.
    static void Check(std::function<void()> callback);
    /// Sends a ping now and hands the next round trip to `done`, while `owner` lives; 0 at once without a client.
    static void RxPing(sr::Owner& owner, std::function<void(std::int64_t)> done);
    void Close();
    void Logout();
    /// The application came back from a pause: checks that the connection still answers.
    void OnResume();

    /// Frames `body` and queues it on the current connection; dropped when there is none. Any thread.
    void Write(const Bytes& body);
    /// The disconnect sequence. Any thread.
    void Disconnect();
    /// Logs a line on the main thread, in the queue's turn.
    void SafeDebug(std::function<std::string()> producer);

    // Sending session messages; nothing happens without a client or a connection.
    static void Send(const Bytes& payload);
    static void Send(int id, const Bytes& body);
    static void Send(int message);
    template <class Message>
    requires requires(const Message& m) { m.SerializeAsString(); }
    static void Send(int id, const Message& message) {
        SendBuilt([&] { return MessagesUtil::Build(id, message); });
    }

    static void Join(std::int64_t channelId);
    static void Leave(std::int64_t channelId);
    /// The joined channel with these id bytes, or none.
    [[nodiscard]] std::shared_ptr<Channel> FindChannel(const Bytes& id) const;

protected:
    void OnPause(bool paused) override;

private:
    static void SendBuilt(const std::function<Bytes()>& build);
    void QueueOwn(std::function<void()> action);
    bool DoLogin(const std::string& token);
    void WaitForConnect(std::uint64_t attempt);
    void PollConnect(std::uint64_t attempt, float remaining);
    void HandleLoginSuccess();
    void HandleLoginFailure(LoginFailureReason reason);
    void HandlePong();
    void StartPing();
    void StopPing();
    void SendPing();
    void ArmCloseWatchdog();
    void DisconnectTail();
    void ReceivedMessage(int message, const Bytes& body);
    void ChannelJoined(const Bytes& id, const std::string& externalData);
    void ChannelLeft(const Bytes& id);
    void SetToken(std::string token);
    void ReadSettings();

    static inline Client* _instance = nullptr;

    ClientSettings _settings;
    sr::Preferences* _prefs;
    sr::Dispatch _toMain;
    std::string _host;
    std::uint16_t _port = 0;
    std::optional<std::string> _uriError;

    // Shared with any thread that writes or disconnects.
    mutable std::mutex _mutex;
    std::shared_ptr<sr::TcpConnection> _socket;
    std::atomic<std::uint64_t> _attempt = 0;
    std::atomic<bool> _pingStopped = true;

    // Main thread only.
    bool _connectDone = true;
    std::int64_t _startPingTime = 0;
    ProtoParser _parser{EventProcessor::QueueEvent};
    std::map<Bytes, std::shared_ptr<Channel>> _channels;
    sr::Scope _routines;       // the connect watchdog
    sr::Scope _pingWatcher;    // the ping timer
    sr::Scope _closeWatchdog;  // the pong watchdog
    sr::Scope _events;         // the parser's subscriptions
};

}  // namespace Corvex
