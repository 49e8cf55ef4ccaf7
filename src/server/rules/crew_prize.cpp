/*
 * Offers a purse of coins every six hours, tracked by a small record in the state's features.
 * CrewPrizeOnOffer makes the decision without changing anything, and both TellCrewPrize and
 * TakeCrewPrize ask it first, so the waiting time is judged in one place.
 */
#include "server/rules/crew_prize.h"

#include <algorithm>
#include <chrono>

namespace sr::server {
namespace {

using namespace std::chrono_literals;

constexpr auto kBetweenPrizes = 6h;
constexpr std::int64_t kCoinsPerRoom = 500;
constexpr int kMoneyItem = 0;
constexpr const char* kFeature = "crewPrize";
constexpr const char* kTakenAt = "takenAt";
constexpr const char* kTold = "told";

const nlohmann::json* Record(const PlayerState& state) {
    const auto it = state.features.find(kFeature);
    return it != state.features.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

std::optional<ChestItem> CrewPrizeOnOffer(const PlayerState& state, TimePoint now) {
    const nlohmann::json* record = Record(state);
    if (record) {
        const auto taken = record->find(kTakenAt);
        // Taken at 08:00, the prize is withheld at 13:59 and back on offer at 14:00. A record
        // without a time, as TellCrewPrize leaves for a player who never took one, does not hold
        // it back.
        if (taken != record->end() && taken->is_number_integer() &&
            now - FromUnixMs(taken->get<std::int64_t>()) < kBetweenPrizes) {
            return std::nullopt;
        }
    }
    // Room 0 pays 500 and room 3 pays 2000; a negative room counts as room 0.
    return ChestItem{kMoneyItem, {}, kCoinsPerRoom * (std::max(state.ship.currentRoom, 0) + 1)};
}

bool TellCrewPrize(PlayerState& state, TimePoint now) {
    if (!CrewPrizeOnOffer(state, now)) return false;
    const nlohmann::json* record = Record(state);
    if (record && record->value(kTold, false)) return false;
    auto& stored = state.features[kFeature];
    if (!stored.is_object()) stored = nlohmann::json::object();
    stored[kTold] = true;
    return true;
}

std::optional<ChestItem> TakeCrewPrize(PlayerState& state, TimePoint now) {
    auto prize = CrewPrizeOnOffer(state, now);
    if (!prize) return std::nullopt;
    state.money += prize->count;
    // The whole record is replaced, so the wait restarts and the next offer can be told again.
    state.features[kFeature] = {{kTakenAt, UnixMs(now)}, {kTold, false}};
    return prize;
}

}  // namespace sr::server
