/*
 * Counts consecutive login days and grants the chest of the day reached. The last rewarded day and
 * the streak live in the state's features; GrantDailyBonus compares that day with today, updates
 * both and adds a chest id to the pending ones.
 */
#include "server/rules/daily.h"

#include <algorithm>
#include <string>

namespace sr::server {

namespace {

constexpr std::int64_t kDayMs = std::int64_t{24} * 60 * 60 * 1000;
constexpr const char* kLastDay = "dailyLastDay";
constexpr const char* kStreak = "dailyStreak";

// The chest id of the record whose "model" is `model`; empty when none.
std::string ChestId(const nlohmann::ordered_json& project, int model) {
    const auto chests = project.find("chests");
    if (chests == project.end() || !chests->is_array()) return {};
    for (const auto& chest : *chests) {
        if (chest.is_object() && chest.value("model", -1) == model) return chest.value("id", std::string());
    }
    return {};
}

}  // namespace

int DailyStreak(const PlayerState& state) {
    return state.features.value(kStreak, 0);
}

bool GrantDailyBonus(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    // Whole days since the Unix epoch, so the day changes at midnight UTC and yesterday is simply
    // today minus 1.
    const std::int64_t today = UnixMs(now) / kDayMs;
    if (!state.features.contains(kLastDay)) {
        // No streak is stored yet, so a visit on the following day reads 0 and becomes day 1.
        state.features[kLastDay] = today;
        return false;
    }
    const std::int64_t last = state.features[kLastDay].get<std::int64_t>();
    // A second login on the same day stops here, as does a clock that was set back.
    if (last >= today) return false;
    const auto rows = project.find("dailyBonus");
    state.features[kLastDay] = today;
    if (rows == project.end() || !rows->is_array() || rows->empty()) return false;
    // With day 100 stored and a streak of 4, a login on day 101 makes it 5, while one on day 102
    // starts again at 1.
    const int streak = last == today - 1 ? DailyStreak(state) + 1 : 1;
    state.features[kStreak] = streak;
    // The row of this day, or the last row for every day past the list.
    const auto* row = &rows->back();
    for (const auto& r : *rows) {
        if (r.is_object() && r.value("days", 0) == streak) row = &r;
    }
    const std::string id = ChestId(project, row->value("chest", -1));
    if (id.empty()) return false;
    state.chests.push_back(id);
    return true;
}

}  // namespace sr::server
