/*
 * Runs a bonus wheel spin in two steps, keeping its progress in the player's feature values.
 * SpinWheel stores a randomly drawn cell and whether a premium spin paid for it; SettleWheel later
 * pays that cell and clears both entries. Wheel works out the remaining wait, which decides
 * between a free and a premium spin.
 */
#include "server/rules/wheel.h"

#include <algorithm>

namespace sr::server {

namespace {

constexpr const char* kPremium = "bonusWheelPremium";
constexpr const char* kNextFree = "bonusWheelNextFreeMs";
// The key's presence marks an open spin, since cell 0 is a valid draw.
constexpr const char* kDrawn = "bonusWheelCell";
constexpr const char* kDrawnPremium = "bonusWheelPremiumSpin";

// Rooms beyond the list use its last value: with values 100 and 200, room 5 pays 200.
std::int64_t CellAmount(const nlohmann::ordered_json& cell, int room) {
    const auto values = cell.find("value");
    if (values == cell.end() || !values->is_array() || values->empty()) return 0;
    const auto index = static_cast<std::size_t>(std::max(0, room));
    const auto& value = index < values->size() ? (*values)[index] : values->back();
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

}  // namespace

WheelControl Wheel(const PlayerState& state, TimePoint now) {
    WheelControl control;
    control.premium = static_cast<int>(state.features.value(kPremium, std::int64_t{0}));
    const auto next = state.features.value(kNextFree, std::int64_t{0});
    control.timeoutMs = std::max<std::int64_t>(0, next - UnixMs(now));
    return control;
}

std::optional<int> SpinWheel(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random,
                             TimePoint now) {
    // Tested before the cool-down and the premium count, so a repeated request does not take a
    // second premium spin.
    if (state.features.contains(kDrawn)) return state.features[kDrawn].get<int>();
    const auto cells = project.find("bonusWheel");
    if (cells == project.end() || !cells->is_array() || cells->empty()) return std::nullopt;
    if (state.ship.currentRoom < project.value("bonusWheelActivation", 0)) return std::nullopt;
    const auto control = Wheel(state, now);
    bool premium = false;
    if (control.timeoutMs > 0) {
        if (control.premium <= 0) return std::nullopt;
        premium = true;
        // The premium spin is taken at the draw, not at the settlement.
        state.features[kPremium] = control.premium - 1;
    }
    const int cell = static_cast<int>(Random::Below(random, cells->size()));
    state.features[kDrawn] = cell;
    state.features[kDrawnPremium] = premium;
    return cell;
}

std::optional<std::int64_t> SettleWheel(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    if (!state.features.contains(kDrawn)) return std::nullopt;
    const int cell = state.features[kDrawn].get<int>();
    const bool premium = state.features.value(kDrawnPremium, false);
    state.features.erase(kDrawn);
    state.features.erase(kDrawnPremium);
    const auto cells = project.find("bonusWheel");
    std::int64_t amount = 0;
    if (cells != project.end() && cells->is_array() && static_cast<std::size_t>(cell) < cells->size()) {
        amount = CellAmount((*cells)[static_cast<std::size_t>(cell)], state.ship.currentRoom);
    }
    // The factor is at least 1; a cell of 200 with a multiplier of 3 pays 600.
    if (premium) amount *= std::max(1, project.value("bonusWheelPremiumMultiplier", 1));
    state.money += amount;
    if (!premium) {
        // The cool-down runs from the settlement rather than the draw, and a premium spin leaves
        // it unchanged.
        state.features[kNextFree] =
            UnixMs(now) + std::chrono::duration_cast<std::chrono::milliseconds>(kWheelCooldown).count();
    }
    return amount;
}

}  // namespace sr::server
