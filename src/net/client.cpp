/*
 * Keeps one session with the server over TCP. `Login` chooses the token and `DoLogin` opens a
 * socket whose bytes go to `_parser`; the parser's events, wired in the constructor, drive the
 * login result, the channels and the pongs. Session sends are wrapped in `SendBuilt`, and `Write`
 * frames whatever goes out. Connections are told apart by `_attempt`: raising it turns the
 * callbacks of earlier sockets into no-ops. `Disconnect` cuts the socket at once but leaves
 * telling the subscribers to a queued tail.
 */
#include "net/client.h"

#include <charconv>

#include "base/clock.h"
#include "base/json.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "net/channel.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/tcp_connection.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"

namespace Corvex {

namespace {

constexpr auto kConnectPoll = sr::Seconds(0.1);
// Must equal `kConnectPoll` in seconds: the connection timeout is counted down by this step per
// poll, not measured with a clock.
constexpr float kConnectPollStep = 0.1f;
constexpr const char* kAuthPath = "/auth";
constexpr const char* kPrefix = "corvex.";
constexpr const char* kTestPrefix = "corvex.test.";

// Session values read from any thread.
struct Shared {
    std::mutex mutex;
    std::string token;
    std::string baseUrl;
    std::optional<std::string> connectionError;
    bool testMode = false;
};

// Built on first use, so the static accessors work before a client exists and the values outlast
// one.
Shared& State() {
    static Shared state;
    return state;
}

// Returns a copy made under the lock; a reference would let the caller read the field while
// another thread stores to it.
template <class T>
T Locked(T Shared::*field) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.*field;
}

template <class T>
void Store(T Shared::*field, T value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.*field = std::move(value);
}

// Absent text counts as false, and so does another spelling such as "TRUE" or "yes".
bool Truthy(const std::optional<std::string>& text) {
    return text && (*text == "1" || *text == "true" || *text == "True");
}

// "scheme://host:port/anything": the host (brackets allowed for IPv6) and the port are all the client uses.
std::optional<std::string> SplitAddress(const std::string& url, std::string& host, std::uint16_t& port) {
    // Gives back an error text, or nothing on success. `host` may already be written when the port
    // turns out bad, so the result has to be checked before either output is used.
    const auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return "address without a scheme: " + url;
    std::string_view rest = std::string_view(url).substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    std::size_t colon;
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return "address with a broken host: " + url;
        host = std::string(rest.substr(1, close - 1));
        colon = close + 1;
        if (colon >= rest.size() || rest[colon] != ':') return "address without a port: " + url;
    } else {
        colon = rest.rfind(':');
        if (colon == std::string_view::npos) return "address without a port: " + url;
        host = std::string(rest.substr(0, colon));
    }
    const auto digits = rest.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // `end` must reach the end of the text, so "80x" is refused; an empty port fails in the parse
    // itself. The range check comes before the narrowing cast, which would turn 65537 into 1.
    if (host.empty() || error != std::errc{} || end != digits.data() + digits.size() || value == 0 || value > 65535) {
        return "address with a bad host or port: " + url;
    }
    port = static_cast<std::uint16_t>(value);
    return std::nullopt;
}

// The player's id from the token's payload, read without checking the signature: the server checks that.
std::optional<std::int64_t> TokenId(const std::string& token) {
    // In "aaa.bbb.ccc" the dots are at 3 and 7, so the payload starts at 4 and is 7 - 3 - 1 = 3
    // characters long. A missing dot, bad encoding or bad JSON gives no id.
    const auto first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const auto payload = sr::Base64UrlDecode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    const auto parsed =
        sr::ParseJson(std::string_view(reinterpret_cast<const char*>(payload->data()), payload->size()));
    if (!parsed.Ok()) return std::nullopt;
    return sr::AsInt64(sr::Member(parsed.root, "id").get());
}

sr::Http& AuthHttp() {
    static sr::Http http([](std::function<void()> task) { sr::MainThread::Post(std::move(task)); });
    return http;
}

}  // namespace

ClientSettings ClientSettings::Read(const Lookup& buildSettings, const Lookup& userSettings) {
    ClientSettings settings;
    settings.testMode = Truthy(userSettings("corvex.test"));
    // Test mode has to be read first because it selects the keys: with it on, the address comes
    // from "corvex.test.url", otherwise from "corvex.url". An entry that is missing leaves the
    // field's default.
    const std::string prefix = settings.testMode ? kTestPrefix : kPrefix;
    if (auto url = buildSettings(prefix + "url")) settings.url = *url;
    if (auto baseUrl = buildSettings(prefix + "baseUrl")) settings.baseUrl = *baseUrl;
    if (auto key = buildSettings(prefix + "publicKey")) settings.publicKey = *key;
    settings.developmentBuild = Truthy(userSettings("DevelopmentBuild"));
    if (auto token = userSettings("corvex.token")) settings.developmentToken = *token;
    return settings;
}

Client::Client(ClientSettings settings, sr::Preferences* prefs, sr::Dispatch toMain)
    : _settings(std::move(settings)),
      _prefs(prefs ? prefs : &sr::Preferences::Device()),
      _toMain(toMain ? std::move(toMain)
                     : sr::Dispatch([](std::function<void()> task) { sr::MainThread::Post(std::move(task)); })) {
    ReadSettings();
    _instance = this;
    // The development token only fills a gap: once a token is stored, the stored one stays.
    if (_settings.developmentBuild && !_prefs->Has(TokenKey)) {
        SetToken(_settings.developmentToken);
        if (!_settings.developmentToken.empty()) _prefs->SetText(TokenKey, _settings.developmentToken);
    }
    _parser.OnLoginSuccess.Subscribe(_events, [this] { HandleLoginSuccess(); });
    _parser.OnLoginFailure.Subscribe(_events, [this](LoginFailureReason reason) { HandleLoginFailure(reason); });
    _parser.OnSessionMessage.Subscribe(_events, [this](int id, const Bytes& body) { ReceivedMessage(id, body); });
    _parser.OnLogoutSuccess.Subscribe(_events, [this] {
        sr::Log::Info("LogoutSuccess");
        Disconnect();
    });
    _parser.OnChannelJoin.Subscribe(
        _events, [this](const Bytes& id, const std::string& external) { ChannelJoined(id, external); });
    _parser.OnChannelLeave.Subscribe(_events, [this](const Bytes& id) { ChannelLeft(id); });
    _parser.OnChannelMessage.Subscribe(_events, [this](const Bytes& id, int message, const Bytes& body) {
        // A message for a channel that is not joined is dropped.
        if (auto channel = FindChannel(id)) channel->ReceivedMessage(message, body);
    });
    _parser.OnPing.Subscribe(_events, [this] { Write(MessagesUtil::Pong()); });
    _parser.OnPong.Subscribe(_events, [this] { HandlePong(); });
    _parser.OnUnhandled.Subscribe(_events, [](std::uint8_t opcode) { sr::Log::Info("Unknown OpCode: {}", opcode); });
}

Client::~Client() {
    std::shared_ptr<sr::TcpConnection> socket;
    {
        std::lock_guard lock(_mutex);
        // Moved out under the lock and closed after it, so `_mutex` is not held during the close.
        socket = std::move(_socket);
    }
    if (socket) socket->Close();
    // A newer client may have put itself here, and its pointer must survive this one's end.
    if (_instance == this) _instance = nullptr;
}

void Client::ReadSettings() {
    Store(&Shared::testMode, _settings.testMode);
    Store(&Shared::baseUrl, _settings.baseUrl);
    // A bad address is only remembered and logged here; each `DoLogin` then reports it as the
    // connection error.
    _uriError = SplitAddress(_settings.url, _host, _port);
    if (_uriError) sr::Log::Warn("network: {}", *_uriError);
}

std::string Client::Token() {
    return Locked(&Shared::token);
}

bool Client::IsAuth() {
    // Looks at the stored token, not the session's, so it is true before a login as soon as one is
    // saved. Without a client it is false.
    return _instance && !_instance->_prefs->GetText(TokenKey).empty();
}

std::string Client::BaseUrl() {
    return Locked(&Shared::baseUrl);
}

std::optional<std::string> Client::ConnectionError() {
    return Locked(&Shared::connectionError);
}

bool Client::TestMode() {
    return Locked(&Shared::testMode);
}

void Client::SetToken(std::string token) {
    Store(&Shared::token, std::move(token));
}

// Any 2xx answer without a transport error hands its body to `onToken`; a 404 or a failed request
// goes to `onError`. Nothing is stored here: the token takes effect when it is passed to `Login`.
void Client::Auth(sr::Owner& owner, std::string data, std::function<void(const std::string&)> onToken,
                  std::function<void(const AuthException&)> onError) {
    AuthHttp().Post(owner, BaseUrl() + kAuthPath, std::move(data), "application/json",
                    [onToken = std::move(onToken), onError = std::move(onError)](const sr::HttpResponse& answer) {
                        if (answer.error.empty() && answer.status >= 200 && answer.status < 300) {
                            onToken(answer.body);
                        } else {
                            onError(AuthException{answer.status, answer.error});
                        }
                    });
}

void Client::Login(std::optional<std::string> token) {
    if (token) {
        // Repeating the token of a live session changes nothing; going on would replace a working
        // connection.
        if (*token == Token() && LoggedIn) return;
        _routines.EndAll();
        SetToken(*token);
        _prefs->SetText(TokenKey, *token);
        _prefs->Save();
    } else {
        _routines.EndAll();
        SetToken(_prefs->GetText(TokenKey));
    }
    const std::string current = Token();
    // With no token there is nothing to try, and no failure is reported.
    if (current.empty()) return;
    const auto id = TokenId(current);
    if (!id) {
        // Refused here as the server would refuse it, so the caller's usual handling deletes it.
        QueueOwn([this] { HandleLoginFailure(LoginFailureReason::Token); });
        return;
    }
    Id = *id;
    // `DoLogin` has raised `_attempt` by now, so the wait belongs to the new connection.
    if (DoLogin(current)) WaitForConnect(_attempt);
}

bool Client::DoLogin(const std::string& token) {
    SetToken(token);
    std::shared_ptr<sr::TcpConnection> old;
    {
        std::lock_guard lock(_mutex);
        old = std::move(_socket);
    }
    if (old) {
        LoggedIn = false;
        old->Close();
    }
    // A watchdog armed for the replaced connection must not close this one.
    _closeWatchdog.EndAll();
    _parser.Reset();
    Store(&Shared::connectionError, std::optional<std::string>());
    // The handlers below keep this number. If 4 was running and this makes it 5, a late end
    // reported by connection 4 no longer matches and cannot disconnect 5.
    const std::uint64_t attempt = ++_attempt;
    _connectDone = false;
    if (_uriError) {
        // No socket is opened for an unusable address, but the attempt still counts as finished
        // and still ends in the usual disconnect notice. False tells `Login` not to wait.
        Store(&Shared::connectionError, _uriError);
        _connectDone = true;
        Disconnect();
        return false;
    }

    auto current = [this, attempt] { return _attempt == attempt; };
    sr::TcpConnection::Handlers handlers;
    handlers.connected = [this, current] {
        if (!current()) return;
        _connectDone = true;
        // The login request can go out only now, since `Write` drops whatever comes before the
        // socket is connected.
        Write(MessagesUtil::LoginRequest(Token()));
    };
    handlers.received = [this, current](const Bytes& bytes) {
        if (current()) _parser.Receive(bytes);
    };
    handlers.ended = [this, current](sr::TcpConnection::End end, const std::string& reason) {
        if (!current()) return;
        switch (end) {
            case sr::TcpConnection::End::ConnectFailed:
                _connectDone = true;
                SafeDebug([reason] { return "Bad Connection: " + reason; });
                Disconnect();
                return;
            case sr::TcpConnection::End::ReadFailed:
                // Before login success no watchdog would notice, so a failed read ends the connection now.
                if (LoggedIn) return;
                [[fallthrough]];
            case sr::TcpConnection::End::PeerClosed: Disconnect(); return;
        }
    };
    handlers.writeFailed = [this, current](const std::string& reason) {
        if (current()) SafeDebug([reason] { return "Bad write: " + reason; });
    };
    auto socket = sr::TcpConnection::Connect(_host, _port, std::move(handlers), _toMain);
    std::lock_guard lock(_mutex);
    _socket = std::move(socket);
    return true;
}

void Client::WaitForConnect(std::uint64_t attempt) {
    if (_connectDone) return;
    PollConnect(attempt, _settings.connectionTimeout);
}

// Arms one timer per step and passes the rest on. From 0.25 s the polls leave 0.15, 0.05 and then
// -0.05, so the third one disconnects after about 0.3 s. It stops by itself once the attempt has
// connected or failed, or another has taken its place.
void Client::PollConnect(std::uint64_t attempt, float remaining) {
    sr::MainThread::After(
        _routines, kConnectPoll,
        [this, attempt, remaining] {
            if (_connectDone || _attempt != attempt) return;
            const float left = remaining - kConnectPollStep;
            if (left < 0) return Disconnect();
            PollConnect(attempt, left);
        },
        sr::TimeKind::Unscaled);
}

void Client::HandleLoginSuccess() {
    // Set before the notices, so a subscriber that calls `Check` gets its callback at once.
    // Callbacks that were already waiting in `Check` run last, with the pings started.
    LoggedIn = true;
    OnLoginSuccess.Raise();
    StartPing();
    RxOnLoginSuccess.Execute();
}

void Client::HandleLoginFailure(LoginFailureReason reason) {
    LoggedIn = false;
    // The token goes whatever the reason, and before anyone is told, so `IsAuth` is already false
    // for the subscribers.
    CleanToken();
    sr::Log::Info("LoginFailure: {}", LoginFailedReasonUtil::Code(reason));
    if (OnLoginFailed.HasSubscribers()) {
        OnLoginFailed.Raise(reason);
        RxOnLoginFailed.Execute(reason);
    }
}

void Client::CleanToken() {
    sr::Log::Info("CleanToken");
    SetToken({});
    _prefs->Delete(TokenKey);
    _prefs->Save();
}

void Client::StartPing() {
    _pingWatcher.EndAll();
    _pingStopped = false;
    sr::MainThread::Every(
        _pingWatcher, sr::Seconds(_settings.pingInterval),
        [this] {
            // `Disconnect` sets this flag at once, while the timer itself ends in the queued tail;
            // a tick between the two must not arm the watchdog again.
            if (_pingStopped) return;
            // Armed before the ping is sent, so the close is already pending and only a pong, or
            // the end of the connection, calls it off.
            ArmCloseWatchdog();
            SendPing();
        },
        sr::TimeKind::Unscaled);
}

void Client::StopPing() {
    _pingStopped = true;
    _pingWatcher.EndAll();
}

void Client::ArmCloseWatchdog() {
    // Arming restarts the count, so `checkConnectionSec` has to be shorter than `pingInterval`:
    // with a check of 10 s and a ping every 5 s, each ping would put the close off again.
    _closeWatchdog.EndAll();
    sr::MainThread::After(
        _closeWatchdog, sr::Seconds(_settings.checkConnectionSec), [this] { Close(); }, sr::TimeKind::Unscaled);
}

void Client::SendPing() {
    // One start time serves every ping, so a pong is measured from the latest send.
    _startPingTime = sr::Clock::LocalNow();
    Write(MessagesUtil::Ping());
}

void Client::HandlePong() {
    _closeWatchdog.EndAll();
    OnPing.Execute(sr::Clock::LocalNow() - _startPingTime);
}

void Client::RxPing(sr::Owner& owner, std::function<void(std::int64_t)> done) {
    if (!_instance) {
        // Without a client the answer is a round trip of 0, posted to the main thread instead of
        // called from here.
        sr::MainThread::Post(owner, [done = std::move(done)] { done(0); });
        return;
    }
    // Shared so that the callback can reach its own subscription, which is assigned only after the
    // callback has been made.
    auto subscription = std::make_shared<sr::Subscription>();
    *subscription = OnPing.Subscribe(owner, [subscription, done = std::move(done)](std::int64_t roundTrip) {
        // Ended before `done` runs, so each request is answered once, even if `done` asks for
        // another ping. Any pong answers it, also one to a periodic ping.
        subscription->Dispose();
        done(roundTrip);
    });
    _instance->SendPing();
}

void Client::OnResume() {
    if (!LoggedIn) return;
    // Probes the connection right after a pause instead of waiting for the next periodic ping.
    // Arming must come before `RxPing`: it ends everything the watchdog scope owns, which would
    // include the probe's subscription.
    ArmCloseWatchdog();
    RxPing(_closeWatchdog, [this](std::int64_t) { _closeWatchdog.EndAll(); });
}

// Runs the callback now when logged in, otherwise once after the next login. A waiting callback is
// not tied to a client or an owner, so it outlasts failed logins and disconnects, and what it
// captures must last as long.
void Client::Check(std::function<void()> callback) {
    if (LoggedIn) return callback();
    static sr::Scope waiting;  // callbacks that wait for a login, also before any client exists
    auto subscription = std::make_shared<sr::Subscription>();
    *subscription = RxOnLoginSuccess.Subscribe(waiting, [subscription, callback = std::move(callback)] {
        // Without this the callback would run again at each later login.
        subscription->Dispose();
        callback();
    });
}

void Client::Close() {
    sr::Log::Info("Client.Close");
    std::shared_ptr<sr::TcpConnection> socket;
    {
        std::lock_guard lock(_mutex);
        socket = _socket;
    }
    if (socket) socket->Close();
    Disconnect();
}

// Only asks: the session ends when the server's logout answer reaches the parser and leads to
// `Disconnect`. The stored token stays, so `Login` without an argument can use it again.
void Client::Logout() {
    if (LoggedIn) Write(MessagesUtil::LogoutRequest());
}

// Works in two stages. The socket, the attempt number and the flags change at once, so nothing
// more is written to or taken from the old connection; channels and subscribers follow in the
// queued tail. Each call queues a tail of its own, and a second one finds no channels left but
// still raises `OnDisconnect`.
void Client::Disconnect() {
    std::shared_ptr<sr::TcpConnection> socket;
    {
        std::lock_guard lock(_mutex);
        socket = std::move(_socket);
    }
    // Forgotten connections are shut at once, so none lingers with its completions.
    if (socket) socket->Close();
    // Makes late callbacks of the closed socket fail their `current()` test and stops the polling
    // for its connection.
    ++_attempt;
    _pingStopped = true;
    LoggedIn = false;
    QueueOwn([this] { DisconnectTail(); });
}

void Client::DisconnectTail() {
    _closeWatchdog.EndAll();
    // A login success queued before this tail must not leave a session standing without a connection.
    LoggedIn = false;
    StopPing();
    IsCompleteJoin.Set(false);
    // Taken out before anyone is told, so subscribers no longer find these channels through the
    // client, and changes they cause to `_channels` do not disturb the loop.
    auto channels = std::move(_channels);
    // A moved-from container is valid but its content is unspecified, so it is emptied explicitly.
    _channels.clear();
    if (OnLeave.HasSubscribers()) {
        for (const auto& [id, channel] : channels) OnLeave.Raise(channel);
    }
    OnDisconnect.Raise();
    RxOnDisconnect.Execute();
}

void Client::QueueOwn(std::function<void()> action) {
    // The queue outlives any client; an action for one that has gone does nothing.
    QueueEvent([alive = AliveFlag(), action = std::move(action)] {
        if (auto flag = alive.lock(); flag && *flag) action();
    });
}

// The text is built only when the queued action runs, so a producer must own what it uses; the
// connection handlers capture `reason` by copy for this.
void Client::SafeDebug(std::function<std::string()> producer) {
    QueueEvent([producer = std::move(producer)] { sr::Log::Info("{}", producer()); });
}

// Sends one body as one frame, or drops it: with a warning when it is too long, silently when
// there is no connected socket. Callers are not told either way.
void Client::Write(const Bytes& body) {
    if (body.size() > kMaxFrameBody) {
        sr::Log::Warn("network: refused a body of {} bytes, more than a frame holds", body.size());
        return;
    }
    std::shared_ptr<sr::TcpConnection> socket;
    {
        std::lock_guard lock(_mutex);
        // A shared copy keeps the socket alive for the send below, even if `Disconnect` takes
        // `_socket` once the lock is released.
        socket = _socket;
    }
    if (!socket || !socket->Connected()) return;
    socket->Send(MessagesUtil::Frame(body));
}

void Client::SendBuilt(const std::function<Bytes()>& build) {
    if (!_instance) return;
    try {
        // The builder runs inside the try, so a body that cannot be framed costs this one message
        // and the error does not reach the caller.
        _instance->Write(MessagesUtil::SessionMessage(build()));
    } catch (const FrameError& error) {
        sr::Log::Warn("network: refused to send: {}", error.what());
    }
}

void Client::Send(const Bytes& payload) {
    SendBuilt([&] { return payload; });
}

void Client::Send(int id, const Bytes& body) {
    SendBuilt([&] { return MessagesUtil::BuildRaw(id, body); });
}

void Client::Send(int message) {
    SendBuilt([&] { return MessagesUtil::Build(message); });
}

// Sends a request only; the channel exists here once the server's join frame reaches
// `ChannelJoined`. Leaving works the same way through `ChannelLeft`.
void Client::Join(std::int64_t channelId) {
    sr::Log::Info("Client.Join: [ channelId: {} ]", channelId);
    SendBuilt([&] { return MessagesUtil::BuildObjectEvent(Messages::Join, channelId, 0); });
}

void Client::Leave(std::int64_t channelId) {
    sr::Log::Info("Client.Leave: [ channelId: {} ]", channelId);
    SendBuilt([&] { return MessagesUtil::BuildObjectEvent(Messages::Leave, channelId, 0); });
}

void Client::OnPause(bool paused) {
    if (!paused) OnResume();
}

void Client::ReceivedMessage(int message, const Bytes& body) {
    const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    switch (message) {
        case Messages::Result: {
            // Parsed into shared ownership because `RxOnResult` passes the whole result on, while
            // `OnResult` gets its parts.
            std::shared_ptr<const Protocol::Result> result = Protocol::Result::ParseShared(bytes);
            if (!OnResult.HasSubscribers()) return;
            sr::Log::Info("Result [ Request {}, Code {} ]", result->Request(), result->Code());
            OnResult.Raise(result->Request(), result->Code(), ResultUtil::Dictionary(*result));
            RxOnResult.Execute(result);
            return;
        }
        case Messages::ChannelRoute: {
            // A channel's message wrapped in a session message. It ends at the same
            // `ReceivedMessage` as a channel frame, but goes through the event queue, where the
            // frame is delivered directly.
            const auto routed = Protocol::ChannelMessage::Parse(bytes);
            const Bytes id(routed.ChannelId().begin(), routed.ChannelId().end());
            auto channel = FindChannel(id);
            if (!channel) return;
            // The channel is shared by the action, so leaving it meanwhile frees nothing under it.
            QueueEvent([channel, id = routed.Message(), data = Bytes(routed.Data().begin(), routed.Data().end())] {
                channel->ReceivedMessage(id, data);
            });
            return;
        }
        case Messages::CompleteJoin:
            // The flag is set before the notices so that subscribers find it true, and the answer
            // to the server goes out after they have been told.
            IsCompleteJoin.Set(true);
            RxOnCompleteJoin.Execute();
            OnCompleteJoin.Raise();
            Send(Messages::CompleteJoin);
            return;
        default:
            OnHandleMessage.Raise(message, body);
            // A second round once the message has been raised to the handlers, for work that needs
            // all of them to have heard it, such as publishing the state they have just updated.
            AfterOnHandleMessage.Raise();
            return;
    }
}

void Client::ChannelJoined(const Bytes& id, const std::string& externalData) {
    auto channel = std::make_shared<Channel>(this, id, externalData);
    // Stored before the notice, so the channel can be found by its id while subscribers react. A
    // repeated id replaces the entry; whoever holds the earlier object keeps it.
    _channels[id] = channel;
    sr::Log::Info("Join [ {} ]", channel->ToString());
    if (OnJoin.HasSubscribers()) OnJoin.Raise(channel);
}

void Client::ChannelLeft(const Bytes& id) {
    const auto it = _channels.find(id);
    if (it == _channels.end()) return;
    // Copied out because erasing the entry invalidates `it`; this copy keeps the channel alive
    // through the notice.
    auto channel = it->second;
    _channels.erase(it);
    sr::Log::Info("Leave [ {} ]", channel->ToString());
    if (OnLeave.HasSubscribers()) OnLeave.Raise(channel);
}

std::shared_ptr<Channel> Client::FindChannel(const Bytes& id) const {
    const auto it = _channels.find(id);
    return it == _channels.end() ? nullptr : it->second;
}

}  // namespace Corvex
