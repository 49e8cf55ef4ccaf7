/*
 * Checks how energy refills over time away and how payments affect it. CatchUpEnergy adds the
 * whole periods since refillStart, and the tests pass the current time in themselves.
 */
#include "server/rules/energy.h"

#include <gtest/gtest.h>

namespace sr::server {
namespace {

using namespace std::chrono_literals;

const TimePoint kStart = FromUnixMs(1'800'000'000'000);

TEST(Energy, CatchesUpWholePeriodsUpToTheCap) {
    const EnergyRefill refill{10min, 5};
    struct Case {
        int energy;
        std::chrono::minutes away;
        int after;
        std::chrono::minutes intoPeriod;
    };
    // 25 minutes hold two whole periods of 10, so 30 becomes 40 with 5 minutes left running. 48
    // plus 5 stops at the cap of 50, while 70, already above the cap, is left alone.
    for (const auto& c : {Case{30, 9min, 30, 9min}, Case{30, 10min, 35, 0min}, Case{30, 25min, 40, 5min},
                          Case{30, 24h, 50, 0min}, Case{48, 10min, 50, 0min}, Case{70, 60min, 70, 0min}}) {
        PlayerState state;
        state.energy = c.energy;
        state.energyLimit = 50;
        state.refillStart = kStart;
        const TimePoint now = kStart + c.away;
        CatchUpEnergy(state, refill, now);
        EXPECT_EQ(state.energy, c.after) << c.energy << " after " << c.away.count() << " min";
        EXPECT_EQ(TimeIntoPeriod(state, now), c.intoPeriod) << c.energy << " after " << c.away.count() << " min";
        CatchUpEnergy(state, refill, now);
        EXPECT_EQ(state.energy, c.after) << "time away is counted once";
    }
}

TEST(Energy, APaymentFromAFullBarStartsAFreshPeriod) {
    const EnergyRefill refill{10min, 5};
    PlayerState state;
    state.energy = 50;
    state.energyLimit = 50;
    CatchUpEnergy(state, refill, kStart);  // full: the period waits
    EXPECT_TRUE(PayEnergy(state, 3, kStart + 1h));
    EXPECT_FALSE(PayEnergy(state, 100, kStart + 1h));
    // The payment leaves 47, and one period later the refill of 5 is cut off at 50.
    CatchUpEnergy(state, refill, kStart + 1h + 10min);
    EXPECT_EQ(state.energy, 50) << "no energy is owed for the hour spent full";
    // Puts the period's start two hours ahead of the time passed in next.
    state.refillStart = kStart + 2h;
    state.energy = 10;
    CatchUpEnergy(state, refill, kStart);
    EXPECT_EQ(state.energy, 10) << "a clock set back owes nothing";
}

}  // namespace
}  // namespace sr::server
