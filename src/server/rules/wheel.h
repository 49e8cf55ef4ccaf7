#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"

namespace sr::server {

/// What the bonus wheel shows a player: the time until the next free spin (0: one is free) and the premium
/// spins owned.
struct WheelControl {
    std::int64_t timeoutMs = 0;
    int premium = 0;
};

/// A free spin comes back this long after the last one.
inline constexpr std::chrono::hours kWheelCooldown{8};

WheelControl Wheel(const PlayerState& state, TimePoint now);

/// Draws the cell of a spin: free when the cool-down is over, else one of the premium spins. The spin stays
/// drawn until it is settled, so a second request draws nothing new. None without a spin to take or without
/// cells, or before the ship reaches the wheel's room.
std::optional<int> SpinWheel(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random,
                             TimePoint now);

/// Settles the drawn spin once: the cell's amount for the player's room, times the premium multiplier for a premium
/// spin, is credited, and a free spin starts the cool-down. None without a drawn spin.
std::optional<std::int64_t> SettleWheel(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

}  // namespace sr::server
