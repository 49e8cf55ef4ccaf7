#pragma once

#include <cstdint>

#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// Sails one race ship on between the server's pushes: it burns fuel, is boosted or slowed by a crash, and
/// moves at its speed until it reaches the race length. It keeps its own fractions from step to step and writes
/// their whole parts back into the pushed ship; every push re-seeds it.
class ShipEmulation {
public:
    /// Copies the ship's fuel, boost, crash, distance and speed and keeps the ship to write into.
    void Init(Protocol::SailraceShip* ship);
    /// Advances by `minutes` with the configured boost and the held race's length. Without a ship, a league
    /// record or a race length nothing moves.
    void Step(double minutes);
    /// The same with the boost and the race length given.
    void Step(double minutes, int boost, int raceLength);

    [[nodiscard]] double EmulatedDistance() const { return _distance; }

    /// The minutes between two UTC moments (ticks), never below 0, so a changed clock or zone moves nothing.
    [[nodiscard]] static double MinutesBetween(std::int64_t fromUtcTicks, std::int64_t toUtcTicks);

private:
    double _fuel = 0;
    double _boost = 0;
    double _crash = 0;
    double _distance = 0;
    float _speed = 0;
    Protocol::SailraceShip* _ship = nullptr;
};

}  // namespace sr
