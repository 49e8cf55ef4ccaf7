/*
 * Feeds BubbleShift a table of bubble boxes and head positions and compares the shift it returns,
 * to a hundredth of a unit, with the one worked out by hand.
 */
#include "scenes/ship/ship_npc.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

// A speech bubble over a speaker's head, in a space 1000 wide and 600 high: where it moves to stand whole.
TEST(BubbleShift, KeepsTheBubbleWholeInItsSpaceAndOffTheSpeakersHead) {
    const Rect space{0, 0, 1000, 600};
    constexpr float kHalf = 60;
    struct Case {
        const char* what;
        Rect bubble;
        Vec2 head;
        Vec2 shift;
    };
    const Case cases[] = {
        {"inside: stays", {300, 300, 400, 150}, {500, 280}, {0, 0}},
        {"over the top: comes down", {300, 500, 400, 150}, {500, 400}, {0, -50}},
        {"pushed onto his head: beside him, towards the middle", {100, 520, 400, 150}, {300, 500}, {260, -70}},
        {"on the right: beside him on his left", {600, 520, 300, 150}, {750, 500}, {-210, -70}},
        {"off the left edge: slides in", {-100, 300, 400, 150}, {100, 280}, {100, 0}},
        {"speaker past the edge: hangs on to him", {-500, 300, 400, 150}, {-300, 280}, {260, 0}},
        {"speaker far out of sight: out with him", {-900, 300, 400, 150}, {-700, 280}, {260, 0}},
        {"taller than the space: its top stays in", {300, 0, 400, 700}, {500, -200}, {0, -100}},
    };
    for (const Case& c : cases) {
        const Vec2 shift = BubbleShift(c.bubble, space, c.head, kHalf);
        EXPECT_NEAR(shift.x, c.shift.x, 0.01f) << c.what;
        EXPECT_NEAR(shift.y, c.shift.y, 0.01f) << c.what;
    }
}

}  // namespace
}  // namespace sr
