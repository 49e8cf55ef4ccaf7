/*
 * Answers yes-or-no questions about a raid target from its protocol message, and keeps no state.
 * Upgrade levels decide what can be hit, damage flags what is damaged; the engine and race
 * questions also need SailraceManager::Data and answer no without it.
 */
#include "slot/raids/target_util.h"

#include <algorithm>

#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"

namespace sr {

bool TargetUtil::CanBeAttackedEngine(const Protocol::Target& target) {
    if (!SailraceManager::Data) return false;
    // A player's ship with race id 0 is refused here; a bot with id 0 goes on to the level check.
    if (target.ship().sailrace() == 0 && !target.bot()) return false;
    return target.ship().engineupgrade().current() >= 0;
}

bool TargetUtil::CanBeAttackedRoom(const Protocol::Target& target) {
    const auto& rooms = target.ship().roomupgrades();
    // Level 0 still counts, only negative levels don't; a ship without rooms gives false.
    return std::any_of(rooms.begin(), rooms.end(), [](const auto& upgrade) { return upgrade.current() >= 0; });
}

bool TargetUtil::CanBeAttacked(const Protocol::Target& target) {
    return CanBeAttackedRoom(target) || CanBeAttackedEngine(target);
}

bool TargetUtil::HasDamageRoom(const Protocol::Target& target) {
    const auto& rooms = target.ship().roomupgrades();
    return std::any_of(rooms.begin(), rooms.end(), [](const auto& upgrade) { return upgrade.isdamaged(); });
}

bool TargetUtil::HasDamageEngine(const Protocol::Target& target) {
    return target.ship().engineupgrade().isdamaged();
}

bool TargetUtil::HasDamage(const Protocol::Target& target) {
    return HasDamageEngine(target) || HasDamageRoom(target);
}

bool TargetUtil::InOwnerSailrace(const Protocol::Target& target) {
    if (!SailraceManager::Data) return false;
    return target.ship().sailrace() == SailraceManager::Data->id();
}

}  // namespace sr
