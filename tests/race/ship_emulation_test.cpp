/*
 * Steps an emulated ship through boost, crash, fuel and race length and compares the distance
 * gained. Init takes the state from a ship message, and each Step advances that state and writes
 * it back to the same message as whole units. The message must therefore outlive the emulation's
 * use of it.
 */
#include "race/ship_emulation.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "protocol/sailrace.pb.h"

namespace sr::testing {
namespace {

struct Sailing {
    double minutes;
    int fuel, boost, crash, speed;
    double gain;
};

TEST(ShipEmulation, EachPhaseMovesTheShipForTheFuelItHas) {
    constexpr int kBoost = 40;
    constexpr int kLength = 10'000;
    // Speed is in units per hour, so 60 gives one unit a minute. Boost adds 40, making 100 an
    // hour, and a crash halves the speed: two minutes with one crashed give 0.5 + 1.
    const Sailing cases[] = {
        {0.5, 10, 0, 0, 60, 0.5},                          // plain sailing for half a minute
        {1, 0, 5, 0, 60, 0},                               // no fuel, no move
        {1, 1, 5, 0, 60, 100.0 / 60},                      // boosted for the fuel's minute
        {1, 5, 1, 1, 60, 100.0 / 60 - 0.5 * 100.0 / 60},   // boosted and crashed together
        {2, 5, 0, 1, 60, 1 * 60.0 / 120 + 1 * 60.0 / 60},  // crashed, then plain
    };
    for (const Sailing& c : cases) {
        Velmora::Protocol::SailraceShip ship;
        ship.SetFuel(c.fuel), ship.SetBoost(c.boost), ship.SetCrash(c.crash), ship.SetSpeed(c.speed);
        ship.SetDistance(100);
        ShipEmulation emulation;
        emulation.Init(&ship);
        emulation.Step(c.minutes, kBoost, kLength);
        EXPECT_NEAR(emulation.EmulatedDistance() - 100, c.gain, 1e-4) << c.minutes << " min, fuel " << c.fuel;
        EXPECT_EQ(ship.Distance(), static_cast<int>(emulation.EmulatedDistance()));
    }
}

TEST(ShipEmulation, FractionsStayInsideWhileTheShipGetsWholeUnitsAndStopsAtTheLength) {
    Velmora::Protocol::SailraceShip ship;
    ship.SetFuel(10), ship.SetSpeed(60), ship.SetBoost(3), ship.SetDistance(995);
    ShipEmulation emulation;
    emulation.Init(&ship);
    emulation.Step(0.5, 0, 1000);
    EXPECT_EQ(ship.Fuel(), 9) << "9.5 minutes are written as 9";
    EXPECT_EQ(ship.Boost(), 2);
    // Going on from the written 9 would leave 8.5, written as 8; the kept 9.5 leaves exactly 9. In
    // the same way two half units bring 995 to 996.
    emulation.Step(0.5, 0, 1000);
    EXPECT_EQ(ship.Fuel(), 9);
    EXPECT_EQ(ship.Distance(), 996);
    // Fuel lasts for 9 of these 60 minutes, which would reach 1005 but for the length.
    emulation.Step(60, 0, 1000);
    EXPECT_EQ(ship.Distance(), 1000);

    // Without a race length nothing moves, not even the fuel.
    ship.SetFuel(10), ship.SetDistance(5);
    // Init is needed again, as the emulation still holds the earlier fuel and distance.
    emulation.Init(&ship);
    emulation.Step(5, 0, 0);
    EXPECT_EQ(ship.Distance(), 5);
    EXPECT_EQ(ship.Fuel(), 10);
}

TEST(ShipEmulation, MinutesComeFromTheUtcClockAndNeverRunBackwards) {
    const std::int64_t start = kUnixEpochTicks;
    EXPECT_DOUBLE_EQ(ShipEmulation::MinutesBetween(start, start + Ticks(std::chrono::seconds(30)).count()), 0.5);
    EXPECT_DOUBLE_EQ(ShipEmulation::MinutesBetween(start, start - Ticks(std::chrono::hours(1)).count()), 0.0);
}

}  // namespace
}  // namespace sr::testing
