/*
 * Loads or creates the device id and push token, then answers each request through tasks posted to
 * the main thread, so a callback or event does not run inside the call that caused it.
 */
#include "platform/local/local_push_messaging.h"

#include "base/log.h"
#include "base/main_thread.h"
#include "base/random.h"

namespace sr {
namespace {

constexpr std::size_t kTokenBytes = 32;

}  // namespace

LocalPushMessaging::LocalPushMessaging() {
    Json state = _file.Load();
    _deviceId = AsString(&state["deviceId"]).value_or("");
    _token = AsString(&state["token"]).value_or("");
    // Only the missing value is made anew; one that was stored is kept, and both are written back
    // together.
    if (_deviceId.empty() || _token.empty()) {
        // Half of 32 bytes is 16, which gives an id of 32 hex digits.
        if (_deviceId.empty()) _deviceId = ToHex(SecureRandomBytes(kTokenBytes / 2));
        if (_token.empty()) _token = Base64UrlEncode(SecureRandomBytes(kTokenBytes));
        (void)_file.Save({{"deviceId", _deviceId}, {"token", _token}});
    }
}

void LocalPushMessaging::RegisterAtStart() {
    MainThread::Post(_scope, [this] { _tokenReceived.Raise(_token); });
}

void LocalPushMessaging::RequestPermission(std::function<void(bool granted, std::string error)> done) {
    MainThread::Post(_scope, [done = std::move(done)] {
        if (done) done(true, {});
    });
}

void LocalPushMessaging::Deliver(PushMessage message) {
    MainThread::Post(_scope, [this, message = std::move(message)] {
        Log::Info("push: message \"{}\"", message.title);
        _messageReceived.Raise(message);
    });
}

}  // namespace sr
