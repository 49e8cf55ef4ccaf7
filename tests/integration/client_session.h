#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "net/client.h"
#include "platform/preferences.h"

namespace sr::test {

using Corvex::Bytes;

/// One run of the game's client library against a server: its own preferences file (where the token stays between
/// runs), the main thread's frames, and every session message and result it hears, in order.
class ClientSession {
public:
    ClientSession(const std::filesystem::path& prefsFile, int gamePort, int httpPort);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    struct Heard {
        int messageId = 0;
        Bytes body;
        // Results only.
        int request = -1;
        int code = -1;
        Corvex::Params params;
    };

    /// Signs in over HTTP with `accessToken` and returns the server token, or none when refused.
    std::optional<std::string> SignIn(const std::string& accessToken);
    /// Logs in with `token`, or with the one saved on the device; false when the session does not come up.
    bool LogIn(std::optional<std::string> token = std::nullopt);

    /// Runs frames until a message with this id (a result: of this request) arrives after the ones already
    /// taken, and takes it; none in time.
    std::optional<Heard> Await(int messageId, std::chrono::milliseconds limit = std::chrono::seconds(5));
    std::optional<Heard> AwaitResult(int request, std::chrono::milliseconds limit = std::chrono::seconds(5));
    /// The newest message with this id heard so far, taken or not.
    [[nodiscard]] std::optional<Heard> Latest(int messageId) const;
    /// Everything heard so far, in order.
    [[nodiscard]] const std::vector<Heard>& All() const { return _heard; }

    /// Runs one frame of the main thread.
    void Frame();
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

private:
    std::optional<Heard> AwaitMatch(const std::function<bool(const Heard&)>& match, std::chrono::milliseconds limit);

    std::unique_ptr<Preferences> _prefs;
    std::unique_ptr<Corvex::Client> _client;
    Scope _scope;
    std::vector<Heard> _heard;
    std::size_t _taken = 0;
};

}  // namespace sr::test
