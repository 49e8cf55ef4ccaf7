#pragma once

#include <memory>

#include "base/event.h"
#include "base/reactive.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// The chest screen's entry points. `Blocked` holds the slot machine and the popup queues from a chest request
/// until the screen has closed; `OnClose` fires 0.5 s after the screen closed, with the chest that closed, and is
/// what a paying feature waits for.
class ChestController {
public:
    static Reactive<bool> Blocked;
    static Command<std::shared_ptr<Protocol::Chest>> OnClose;

    /// Opens the first pending chest of the profile: blocks the screen and asks the server for it.
    static void CheckAndOpenChest();
    static void Block();
};

}  // namespace sr
