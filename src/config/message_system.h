#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "base/event.h"

namespace sr {

/// The object that sends a message, for handlers that look at `MessageSystem::Sender`.
struct MessageSender {
    const void* object = nullptr;
};

/// A string-keyed bus for announcements between parts that do not know each other, with one parked response: a
/// sender can leave an action behind that a receiver, or a later button press, runs to retry what failed.
/// Everything runs on the main thread, synchronously inside `Send`.
class MessageSystem {
public:
    using Action = std::function<void()>;

    /// The message being delivered; none outside a delivery. A nested `Send` replaces and clears them.
    static std::optional<std::string> Message;
    static std::any Data;
    static const void* Sender;

    static Event<std::string> OnMessage;
    static Command<std::string> OnMessageObservable;

    /// Delivers `message`. A given response replaces the parked one; without one the parked one stays.
    static void Send(const std::string& message, std::any data = {}, Action response = {});
    static void Send(MessageSender sender, const std::string& message, std::any data = {}, Action response = {});

    [[nodiscard]] static bool HasResponse() { return static_cast<bool>(_response); }
    /// Runs the parked response once: it is taken off first, so it may park a new one while it runs.
    static void RunResponse();

private:
    static Action _response;
};

/// The bus forms used by components: subscriptions that end with their owner.
class MessageSystemHelper {
public:
    static Subscription OnMessageSubscribe(Owner& owner, std::function<void(const std::string&)> callback);
    static Subscription OnMessageSubscribe(Owner& owner, std::string message, std::function<void()> callback);
};

}  // namespace sr
