#pragma once

#include <memory>

#include "base/json.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

/// Reports gameplay facts to analytics as the game state changes: each opened chest and the quest it ends, a
/// count of spins, the coin and energy balance, and the reset of the per-race counters when a race starts.
class UxLog : public SailraceHandler {
public:
    /// "OpenChest"'s properties: the chest id, and per item type its type id, or else its count.
    [[nodiscard]] static Json ChestProperties(const Velmora::Protocol::Chest& chest);
    static void OpenChest(const Velmora::Protocol::Chest& chest);
    /// A new race starts: the per-race counters begin again.
    static void CheckStartNewSailrace();

protected:
    void Init() override;
    void CompleteJoin() override;
};

}  // namespace sr
