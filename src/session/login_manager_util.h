#pragma once

#include <cstddef>

#include "base/event.h"

namespace sr {

/// The session lifetime: one process-wide set of subscriptions that live only until the connection to the game
/// server drops. Whatever waits "within the session" registers here; the login manager ends the whole set on
/// every drop, before any reconnect starts, and the next session fills a fresh one.
class LoginManagerUtil {
public:
    /// Adds `subscription` to the current session and hands it back, so a caller can wrap the subscription it makes.
    /// A subscription added between a drop and the next login belongs to the next session.
    static Subscription AddToDisconnect(Subscription subscription);
    /// Ends every subscription of the current session and starts an empty set. The login manager calls it first
    /// thing on each drop.
    static void DisposeSession();
};

}  // namespace sr
