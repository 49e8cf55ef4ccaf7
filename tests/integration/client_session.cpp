/*
 * Runs the client library against a local server and records what it hears. Client events append
 * to one growing list, and the waiting methods run frames until a wanted entry turns up or time
 * runs out. The client's events and login flag are static, so sessions alive together would share
 * them.
 */
#include "client_session.h"

#include <thread>

#include "base/clock.h"
#include "base/main_thread.h"
#include "protocol/message_ids.h"

namespace sr::test {
namespace {

constexpr auto kFrameWait = std::chrono::microseconds(300);
constexpr auto kSignInLimit = std::chrono::seconds(10);

}  // namespace

// The client receives a bare pointer to the preferences, so they are made first and must outlive
// it.
ClientSession::ClientSession(const std::filesystem::path& prefsFile, int gamePort, int httpPort) {
    _prefs = std::make_unique<Preferences>(prefsFile);
    Corvex::ClientSettings settings;
    settings.url = "tcp://127.0.0.1:" + std::to_string(gamePort);
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(httpPort);
    _client = std::make_unique<Corvex::Client>(settings, _prefs.get());
    Corvex::Client::OnHandleMessage.Subscribe(_scope, [this](int id, const Bytes& body) {
        _heard.push_back(Heard{id, body});
    });
    Corvex::Client::OnResult.Subscribe(_scope, [this](int request, int code, const Corvex::Params& params) {
        // Results carry their request number, while plain messages keep the default of -1; the
        // lookups tell the two apart by that.
        _heard.push_back(Heard{Corvex::Messages::Result, {}, request, code, params});
    });
}

ClientSession::~ClientSession() {
    // The handlers capture `this`, so they are detached before anything is torn down.
    _scope.EndAll();
    _client.reset();
    // The flag outlives the session; left true, it would make the next `LogIn` succeed at once.
    Corvex::Client::LoggedIn = false;
}

std::optional<std::string> ClientSession::SignIn(const std::string& accessToken) {
    std::optional<std::string> token;
    bool answered = false;
    Corvex::Client::Auth(
        _scope, R"({"accessToken":")" + accessToken + R"(","displayName":"Deckhand"})",
        [&](const std::string& serverToken) {
            token = serverToken;
            // A refusal also counts as an answer, which ends the wait early with no token.
            answered = true;
        },
        [&](const Corvex::AuthException&) { answered = true; });
    FramesUntil([&] { return answered; }, kSignInLimit);
    return token;
}

bool ClientSession::LogIn(std::optional<std::string> token) {
    _client->Login(std::move(token));
    return FramesUntil([] { return Corvex::Client::LoggedIn.load(); });
}

std::optional<ClientSession::Heard> ClientSession::Await(int messageId, std::chrono::milliseconds limit) {
    return AwaitMatch([&](const Heard& heard) { return heard.messageId == messageId && heard.request < 0; }, limit);
}

std::optional<ClientSession::Heard> ClientSession::AwaitResult(int request, std::chrono::milliseconds limit) {
    return AwaitMatch([&](const Heard& heard) { return heard.request == request; }, limit);
}

std::optional<ClientSession::Heard> ClientSession::AwaitMatch(const std::function<bool(const Heard&)>& match,
                                                              std::chrono::milliseconds limit) {
    std::optional<Heard> found;
    FramesUntil(
        [&] {
            // The cursor passes entries that don't match, and later waits won't revisit them. With
            // ids 5 and 7 heard, awaiting 7 also uses up the 5, though `Latest` and `All` still
            // show it.
            for (; _taken < _heard.size(); ++_taken) {
                if (!match(_heard[_taken])) continue;
                found = _heard[_taken++];
                return true;
            }
            return false;
        },
        limit);
    return found;
}

std::optional<ClientSession::Heard> ClientSession::Latest(int messageId) const {
    for (auto it = _heard.rbegin(); it != _heard.rend(); ++it) {
        if (it->messageId == messageId && it->request < 0) return *it;
    }
    return std::nullopt;
}

void ClientSession::Frame() {
    Clock::StepFrame(Seconds(0));
    MainThread::RunDue();
    _client->Update();
}

bool ClientSession::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // frame, and the last frame's outcome still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frame();
        std::this_thread::sleep_for(kFrameWait);
    }
    return true;
}

}  // namespace sr::test
