#pragma once

#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// What a raid target offers: whether its cabin or its engine can be hit, whether it is damaged, whether it sails
/// in the player's race. The engine is a target only while the player races.
class TargetUtil {
public:
    [[nodiscard]] static bool CanBeAttackedEngine(const Protocol::Target& target);
    [[nodiscard]] static bool CanBeAttackedRoom(const Protocol::Target& target);
    [[nodiscard]] static bool CanBeAttacked(const Protocol::Target& target);
    [[nodiscard]] static bool HasDamageRoom(const Protocol::Target& target);
    [[nodiscard]] static bool HasDamageEngine(const Protocol::Target& target);
    [[nodiscard]] static bool HasDamage(const Protocol::Target& target);
    [[nodiscard]] static bool InOwnerSailrace(const Protocol::Target& target);
};

}  // namespace sr
