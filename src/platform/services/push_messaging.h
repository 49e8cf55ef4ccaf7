#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/event.h"

namespace sr {

struct PushMessage {
    std::string title;
    std::string text;
    std::map<std::string, std::string> data;
};

/// Push messaging: the device's push token, messages received while the game runs, and the permission to show
/// them. Events are raised on the main thread, never inside the call that caused them.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    /// Asks for a token at start; `TokenReceived` follows (again whenever the token changes).
    virtual void RegisterAtStart() = 0;
    virtual void RequestPermission(std::function<void(bool granted, std::string error)> done) = 0;
    /// The device's stable unique identifier.
    [[nodiscard]] virtual std::string DeviceId() const = 0;

    /// The token is a secret: never log it.
    [[nodiscard]] const Event<std::string>& TokenReceived() const { return _tokenReceived; }
    [[nodiscard]] const Event<PushMessage>& MessageReceived() const { return _messageReceived; }

protected:
    Event<std::string> _tokenReceived;
    Event<PushMessage> _messageReceived;
};

}  // namespace sr
