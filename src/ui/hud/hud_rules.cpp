/*
 * Pure decisions for the head-up display: numbers and flags go in, and counts, angles, fills or
 * states come out. Nothing here holds state, so a result depends on the arguments alone and the
 * caller keeps things such as the gauge now playing.
 */
#include "ui/hud/hud_rules.h"

#include <algorithm>

namespace sr {
namespace {

constexpr float kBoostAngle = -94.7143f;
constexpr float kCrashAngle = 119.9569f;
constexpr int kStarsPerRoom = 30;
constexpr int kPeriodThatTurnsAtOnce = 2;
constexpr float kFullBarMinutes = 600;

}  // namespace

// A level of -1 adds nothing, and level 0 already adds one star. Room 2, wall 0, pieces {1, -1}
// and 5 collection stars give 60 + 1 + 2 + 0 + 5 = 68.
int HudRules::StarTotal(int currentRoom, int wallLevel, const std::vector<int>& pieceLevels, int collectionStars) {
    int total = kStarsPerRoom * std::max(0, currentRoom) + std::max(0, wallLevel + 1);
    for (int level : pieceLevels) total += std::max(0, level + 1);
    return total + collectionStars;
}

float HudRules::ArrowAngle(int boost, int crash) {
    if (crash > 0) return kCrashAngle;
    if (boost > 0) return kBoostAngle;
    return 0;
}

HudRules::Blocks HudRules::BlocksFor(bool racePage, bool inRace) {
    return {.fuel = inRace, .stars = !racePage, .distance = racePage && inRace, .speed = racePage && inRace};
}

bool HudRules::VipBorder(bool subscribed, std::optional<int> knownPeriod, bool canChange) {
    // The period is read only after the test that it is present.
    return subscribed && knownPeriod && (canChange || *knownPeriod >= kPeriodThatTurnsAtOnce);
}

HudRules::Markers HudRules::SpeedMarkers(int fuelMinutes, int boost, int crash) {
    const bool sailing = fuelMinutes > 0;
    Markers markers;
    markers.crash = sailing && crash > 0;
    markers.boost = sailing && boost > 0 && crash == 0;
    if (markers.crash) {
        markers.icon = Markers::Icon::Crash;
    } else if (markers.boost) {
        markers.icon = Markers::Icon::Boost;
    }
    return markers;
}

float HudRules::FuelFill(int minutes) {
    return std::clamp(static_cast<float>(minutes) / kFullBarMinutes, 0.0f, 1.0f);
}

float HudRules::DistanceFill(float distance, int raceLength) {
    return raceLength > 0 ? std::clamp(distance / static_cast<float>(raceLength), 0.0f, 1.0f) : 0.0f;
}

// Idle yields no change, while Full outside a race falls back to Idle.
std::optional<HudRules::Gauge> HudRules::FuelAfterRedraw(Gauge current, bool inRace, bool empty) {
    if (empty) return Gauge::Empty;
    if (current == Gauge::Idle || (inRace && current == Gauge::Full)) return std::nullopt;
    return Gauge::Idle;
}

}  // namespace sr
