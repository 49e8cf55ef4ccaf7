/*
 * Checks RaceController::OpenPart, which lowers the top of the track's window below whatever
 * covers it. It is called as a plain function of rectangles, so no scene is needed.
 */
#include "scenes/race/race_view.h"

#include <vector>

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(RaceTrackView, OpensUnderWhatFloatsOverTheTopOnly) {
    // The window onto the track, as on a tall screen.
    const Rect view{0, 190, 1080, 2025};
    const Rect speed{40, 2094, 380, 76};
    const Rect distance{440, 2094, 600, 76};
    const Rect chip{520, 2040, 150, 56};  // hangs under the distance
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        float top;
    };
    // Rectangles are x, y, width, height with y at the bottom, so the window's top is 190 + 2025 =
    // 2215. The last panel starts at 600, below the middle at 1202.5, so the top stops at the
    // middle.
    const Case cases[] = {
        {"nothing over it", {}, view.Top()},
        {"one pill", {speed}, speed.y},
        {"the lowest of the pills and what hangs under them", {speed, distance, chip}, chip.y},
        {"a button low in the window", {{400, 300, 280, 120}}, view.Top()},
        {"a pill beside the window", {{1100, 2094, 200, 76}}, view.Top()},
        {"a pill above the window", {{40, 2300, 380, 76}}, view.Top()},
        {"a panel over most of it keeps the lower half open", {{0, 600, 1080, 1600}}, view.Center().y},
    };
    for (const Case& c : cases) {
        const Rect open = RaceController::OpenPart(view, c.covers);
        EXPECT_FLOAT_EQ(open.Top(), c.top) << c.what;
        // Only the top may move; the lower left corner and the width stay.
        EXPECT_EQ(open.Min(), view.Min()) << c.what;
        EXPECT_FLOAT_EQ(open.width, view.width) << c.what;
    }
}

}  // namespace
}  // namespace sr
