/*
 * Estimates a race ship's position from its last known numbers: Init copies them, then repeated
 * Step calls spend fuel, boost and crash time and add distance. A step splits its fuelled minutes
 * into boosted, crashed and plain stretches, with boost and crash both taken to begin at the
 * step's start. Init has to come first, since Step without a ship returns at once.
 */
#include "race/ship_emulation.h"

#include <algorithm>
#include <cmath>

#include "config/game_model.h"
#include "config/records/m_project.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"

namespace sr {

constexpr double kTicksPerMinute = 600'000'000.0;
// The least fuel use that still moves a ship: one millionth of a minute, in single precision.
constexpr double kLeastUse = static_cast<double>(1e-6f);

namespace {

// Minutes of `left` used within `minutes`; `left` keeps the rest.
double Use(double& left, double minutes) {
    if (left <= 0) return 0;
    const double rest = std::max(left - minutes, 0.0);
    const double used = left - rest;
    left = rest;
    return used;
}

}  // namespace

void ShipEmulation::Init(Protocol::SailraceShip* ship) {
    // The ship is not owned: it must stay alive until the last Step or the next Init.
    _ship = ship;
    if (!ship) return;
    _fuel = ship->Fuel();
    _boost = ship->Boost();
    _crash = ship->Crash();
    _distance = ship->Distance();
    _speed = static_cast<float>(ship->Speed());
}

void ShipEmulation::Step(double minutes) {
    const int boost = GameModel::Project ? GameModel::Project->Boost : 0;
    Step(minutes, boost, SailraceUtil::RaceLength());
}

void ShipEmulation::Step(double minutes, int boost, int raceLength) {
    if (!_ship || raceLength <= 0) return;
    double fuel = Use(_fuel, minutes);
    const double boosted = Use(_boost, minutes);
    double crashed = Use(_crash, minutes);
    // Written before the early return below, so boost and crash time run out even while an empty
    // tank keeps the ship still.
    _ship->SetFuel(static_cast<std::int32_t>(_fuel));
    _ship->SetBoost(static_cast<std::int32_t>(_boost));
    _ship->SetCrash(static_cast<std::int32_t>(_crash));
    if (std::abs(fuel) < kLeastUse) return;

    // Speeds are per hour, hence 60 for a minute and 120 for a minute at half speed. With speed
    // 60, boost 60, 4 fuelled minutes, 1 boosted and 3 crashed, the first minute adds 1, the two
    // crashed ones 1 together and the last 1, so 3 in all.
    const float fast = static_cast<float>(_speed + static_cast<float>(boost));
    const double k = std::min(fuel, boosted);
    if (k > 0) {
        const double gain = k * static_cast<double>(fast / 60.0f);
        _distance += gain;
        if (crashed > 0) {
            const double both = std::min(crashed, fuel);
            if (both > k) {
                _distance -= gain * 0.5;
            } else {
                _distance -= both * static_cast<double>(fast / 120.0f);
            }
            // What is left of the crash after the boosted stretch; zero or less skips the next
            // block.
            crashed = both - k;
        }
        fuel = std::max(fuel - k, 0.0);
    }
    const double j = std::min(crashed, fuel);
    if (j > 0) {
        _distance += j * static_cast<double>(_speed / 120.0f);
        fuel -= j;
    }
    if (fuel > 0) _distance += fuel * static_cast<double>(_speed / 60.0f);
    _distance = std::min(_distance, static_cast<double>(raceLength));
    _ship->SetDistance(static_cast<std::int32_t>(_distance));
}

double ShipEmulation::MinutesBetween(std::int64_t fromUtcTicks, std::int64_t toUtcTicks) {
    return std::max(0.0, static_cast<double>(toUtcTicks - fromUtcTicks) / kTicksPerMinute);
}

}  // namespace sr
