/*
 * Checks that a top-down camera shows the x-z plane centred on its own position, with world z
 * pointing up the screen.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(Camera, TopDownShowsTheGroundPlaneWithZUpWhateverItsHeight) {
    for (float height : {0.0f, 30.0f}) {
        const Camera camera = Camera::TopDown({10, height, 20}, 7, 0.5f);
        const Vec2 centre = camera.WorldToViewport({10, 0, 20});
        EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
        EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
        const Vec2 up = camera.WorldToViewport({10, 0, 27});        // half-height above the centre
        const Vec2 right = camera.WorldToViewport({13.5f, 0, 20});  // half-width to the right
        EXPECT_NEAR(up.y, 1.0f, 1e-4f);
        EXPECT_NEAR(right.x, 1.0f, 1e-4f);
        // Both pixels sit at 0.75 of the screen, halfway from centre to edge: half of 3.5 is 1.75,
        // half of 7 is 3.5.
        const glm::vec3 back = camera.ScreenToWorld({75, 300}, {100, 400});
        EXPECT_NEAR(back.x, 10 + 1.75f, 1e-3f);
        EXPECT_NEAR(back.z, 20 + 3.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace sr
