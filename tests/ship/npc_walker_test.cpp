/*
 * Runs the walker through its three states, Idle, Move and Interact, in simulated time. Seeded
 * random sources make every run repeat itself, and the expectations hold whichever point is drawn.
 */
#include "ship/npc_walker.h"

#include <gtest/gtest.h>

#include "base/random.h"

namespace sr {
namespace {

// Advances in ticks of a thirtieth of a second and can overrun by one tick, so the tests stay
// about 0.1 s clear of each limit.
void Walk(NpcWalker& walker, float seconds, RandomSource& random) {
    for (float t = 0; t < seconds; t += 1.0f / 30) walker.Update(1.0f / 30, random);
}

TEST(NpcWalker, IdlesFiveSecondsThenWalksToAnotherPointFacingItAndIdlesOnArrival) {
    SeededRandom random(7);
    NpcWalker walker;
    // From the middle, one point lies right and up, the other left and down, so the direction
    // sideways also tells whether he walks up.
    walker.SetPoints({{0, 0}, {120, 10}, {-120, -10}}, 3);
    Walk(walker, 4.9f, random);
    EXPECT_EQ(walker.Current(), NpcWalker::State::Idle);
    Walk(walker, 0.2f, random);
    ASSERT_EQ(walker.Current(), NpcWalker::State::Move);
    const bool left = walker.Mirrored();
    EXPECT_EQ(walker.WalkingUp(), !left);
    // Long enough to finish the walk of about 120 units, too short for the next five-second idle
    // to run out.
    Walk(walker, 2.5f, random);
    EXPECT_EQ(walker.Current(), NpcWalker::State::Idle);
    EXPECT_NEAR(std::abs(walker.Position().x), 120, 3);
    EXPECT_EQ(walker.Position().x < 0, left);
}

TEST(NpcWalker, StaysIdleWithoutASecondPointAndUsesOnlyThePointsThatExist) {
    SeededRandom random(3);
    // In turn: one point although three are asked for, two points limited to one, and no points at
    // all.
    for (auto [points, count] : {std::pair{std::vector<Vec2>{{5, 5}}, 3},
                                 std::pair{std::vector<Vec2>{{5, 5}, {50, 5}}, 1}, std::pair{std::vector<Vec2>{}, 3}}) {
        NpcWalker walker;
        walker.SetPoints(points, count);
        Walk(walker, 20, random);
        EXPECT_EQ(walker.Current(), NpcWalker::State::Idle);
    }
    // Asked for five of two points, he walks between the two.
    NpcWalker walker;
    walker.SetPoints({{0, 0}, {60, 0}}, 5);
    Walk(walker, 30, random);
    EXPECT_TRUE(walker.Position().x < 3 || walker.Position().x > 57);
}

TEST(NpcWalker, ATapStopsTheWalkForAOneSecondReactionThenIdles) {
    SeededRandom random(1);
    NpcWalker walker;
    // The points are far enough apart that he is still under way half a second after setting off.
    walker.SetPoints({{0, 0}, {300, 0}}, 2);
    Walk(walker, 5.5f, random);
    ASSERT_EQ(walker.Current(), NpcWalker::State::Move);
    const Vec2 stopped = walker.Position();
    walker.Interact();
    Walk(walker, 0.9f, random);
    EXPECT_EQ(walker.Current(), NpcWalker::State::Interact);
    EXPECT_EQ(walker.Position(), stopped);
    Walk(walker, 0.2f, random);
    EXPECT_EQ(walker.Current(), NpcWalker::State::Idle);
}

}  // namespace
}  // namespace sr
