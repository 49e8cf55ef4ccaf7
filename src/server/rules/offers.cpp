/*
 * Turns the time since `seenAt` into at most one chest id appended to `state.chests`. The long
 * absence is tested first and returns on its own, so it does not fall through to the calm gift:
 * after 80 hours with a churn chest still pending, nothing is added. `seenAt` is only read here,
 * so it must still hold the previous visit when `GrantReturnGifts` runs.
 */
#include "server/rules/offers.h"

#include <algorithm>

namespace sr::server {
namespace {

constexpr auto kChurnAbsence = std::chrono::hours(72);
constexpr auto kCalmAbsence = std::chrono::hours(12);
constexpr auto kCalmPause = std::chrono::hours(24 * 7);
constexpr const char* kCalmGivenKey = "calmGivenAt";

/// The id of the first chest whose id contains `kind`; empty for none.
std::string FirstChest(const nlohmann::ordered_json& project, const std::string& kind) {
    const auto chests = project.find("chests");
    if (chests == project.end() || !chests->is_array()) return {};
    for (const auto& chest : *chests) {
        const auto id = chest.find("id");
        if (id != chest.end() && id->is_string() && id->get<std::string>().find(kind) != std::string::npos) {
            return id->get<std::string>();
        }
    }
    return {};
}

bool Pending(const PlayerState& state, const std::string& kind) {
    return std::any_of(state.chests.begin(), state.chests.end(),
                       [&kind](const std::string& id) { return id.find(kind) != std::string::npos; });
}

}  // namespace

bool GrantReturnGifts(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    // A zero `seenAt` would otherwise count as an absence since the clock's epoch.
    if (state.seenAt == TimePoint{} || now < state.seenAt) return false;
    const auto away = now - state.seenAt;
    if (away >= kChurnAbsence) {
        const std::string churn = FirstChest(project, "churn");
        if (churn.empty() || Pending(state, "churn")) return false;
        state.chests.push_back(churn);
        return true;
    }
    if (away < kCalmAbsence || Pending(state, "calm")) return false;
    const auto given = state.features.find(kCalmGivenKey);
    // A missing or non-integer stamp counts as a gift not given before.
    if (given != state.features.end() && given->is_number_integer() &&
        now - FromUnixMs(given->get<std::int64_t>()) < kCalmPause) {
        return false;
    }
    const std::string calm = FirstChest(project, "calm");
    if (calm.empty()) return false;
    state.chests.push_back(calm);
    // Stamped only once a chest is added, so a document without a calm chest does not start the
    // week's pause.
    state.features[kCalmGivenKey] = UnixMs(now);
    return true;
}

}  // namespace sr::server
