#pragma once

#include <chrono>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

/// The free energy refill of the configuration document: every `period`, `prize` energy, up to the player's cap.
struct EnergyRefill {
    std::chrono::minutes period{0};
    int prize = 0;

    static EnergyRefill FromProject(const nlohmann::ordered_json& project);
    [[nodiscard]] bool Active() const { return period.count() > 0 && prize > 0; }
};

/// Adds the free energy of every whole period that has ended by `now`. Returns whether the energy changed.
bool CatchUpEnergy(PlayerState& state, const EnergyRefill& refill, TimePoint now);

/// Takes `amount` energy when the player has it; a player who drops below the cap starts a fresh period now.
bool PayEnergy(PlayerState& state, int amount, TimePoint now);

/// Adds energy from a prize; it may go above the cap, which stops the refill.
void GainEnergy(PlayerState& state, int amount, TimePoint now);

/// How much of the current period has passed, as the client's `timeFreeAddedSpin` wants it: 0 at or above the cap.
std::chrono::milliseconds TimeIntoPeriod(const PlayerState& state, TimePoint now);

}  // namespace sr::server
