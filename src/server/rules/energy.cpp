/*
 * Refills energy over time without a timer: the state holds the start of the current period, and
 * CatchUpEnergy turns the time since then into energy when it is called. Paying and gaining
 * restart that period around the cap, so time spent at a full tank earns nothing.
 */
#include "server/rules/energy.h"

#include <algorithm>

namespace sr::server {

// Missing or non-integer settings stay 0 and negative ones become 0, which makes Active false and
// switches the refill off.
EnergyRefill EnergyRefill::FromProject(const nlohmann::ordered_json& project) {
    EnergyRefill refill;
    if (auto it = project.find("freeAddedSpinPeriod"); it != project.end() && it->is_number_integer()) {
        refill.period = std::chrono::minutes(std::max<int>(0, it->get<int>()));
    }
    if (auto it = project.find("freeAddedSpinPrize"); it != project.end() && it->is_number_integer()) {
        refill.prize = std::max<int>(0, it->get<int>());
    }
    return refill;
}

bool CatchUpEnergy(PlayerState& state, const EnergyRefill& refill, TimePoint now) {
    // This also keeps a zero period away from the division below.
    if (state.energy >= state.energyLimit || !refill.Active()) {
        state.refillStart = now;
        return false;
    }
    if (now < state.refillStart) state.refillStart = now;  // a clock set back never owes the player energy
    const auto periods = (now - state.refillStart) / refill.period;
    if (periods <= 0) return false;
    const auto missing = static_cast<long long>(state.energyLimit - state.energy);
    const auto gained = std::min<long long>(missing, static_cast<long long>(periods) * refill.prize);
    state.energy += static_cast<int>(gained);
    if (state.energy >= state.energyLimit) {
        state.refillStart = now;
    } else {
        // Moves on by whole periods only, so the remainder still counts: after 150 minutes with a
        // 60-minute period, two prizes are paid and 30 minutes carry over.
        state.refillStart += periods * refill.period;
    }
    return true;
}

bool PayEnergy(PlayerState& state, int amount, TimePoint now) {
    if (amount <= 0 || state.energy < amount) return false;
    const bool wasFull = state.energy >= state.energyLimit;
    state.energy -= amount;
    // Only crossing the cap restarts the period. With a limit of 50, paying 10 from 55 starts it
    // now, while paying from 45 leaves the running period alone.
    if (wasFull && state.energy < state.energyLimit) state.refillStart = now;
    return true;
}

void GainEnergy(PlayerState& state, int amount, TimePoint now) {
    if (amount <= 0) return;
    state.energy += amount;
    if (state.energy >= state.energyLimit) state.refillStart = now;
}

std::chrono::milliseconds TimeIntoPeriod(const PlayerState& state, TimePoint now) {
    if (state.energy >= state.energyLimit || now < state.refillStart) return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - state.refillStart);
}

}  // namespace sr::server
