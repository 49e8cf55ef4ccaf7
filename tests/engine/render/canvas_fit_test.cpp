/*
 * Checks how a window size becomes a canvas size and a viewport, and how window pixels map back to
 * canvas units. A table runs CanvasFit::For over several window shapes, and the next test passes
 * points through the fit of the landscape one. A top-down camera is checked here too.
 */
#include "engine/render/canvas_fit.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"

namespace sr {
namespace {

TEST(CanvasFit, FillsWindowsFromNineByTwentyOneToThreeByFourAndBarsTheRest) {
    struct Case {
        Vec2 window;
        Vec2 canvas;
        Rect viewport;
    };
    // In these cases the canvas is at least 1080 x 1920 and grows along one axis: 600 x 800 keeps
    // the height and widens to 1440. At 1600 x 900 the 3:4 limit allows 675 pixels, leaving 462.5
    // on each side, rounded to 463.
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, {0, 0, 540, 960}},    {{1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}},
        {{450, 1050}, {1080, 2520}, {0, 0, 450, 1050}},  {{600, 800}, {1440, 1920}, {0, 0, 600, 800}},
        {{1600, 900}, {1440, 1920}, {463, 0, 675, 900}},  // landscape: side bars
        {{300, 1000}, {1080, 2520}, {0, 150, 300, 700}},  // taller than 9:21: bars above and below
    };
    for (const Case& c : cases) {
        const CanvasFit fit = CanvasFit::For(c.window);
        EXPECT_NEAR(fit.canvasSize.x, c.canvas.x, 0.5f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(fit.canvasSize.y, c.canvas.y, 0.5f) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(fit.viewport, c.viewport) << c.window.x << "x" << c.window.y;
    }
}

TEST(CanvasFit, TurnsWindowPixelsIntoCanvasUnitsWithYUp) {
    const CanvasFit fit = CanvasFit::For({1600, 900});
    // Window y runs downwards, so row 0 lands on the canvas top, 1920.
    const Vec2 topLeft = fit.ToCanvas({463, 0}, 900);
    EXPECT_NEAR(topLeft.x, 0, 0.01f);
    EXPECT_NEAR(topLeft.y, 1920, 0.01f);
    // 337.5 is half of the 675-pixel viewport, so x becomes half of 1440.
    const Vec2 middle = fit.ToCanvas({463 + 337.5f, 450}, 900);
    EXPECT_NEAR(middle.x, 720, 0.5f);
    EXPECT_NEAR(middle.y, 960, 0.5f);
}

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
        const glm::vec3 back = camera.ScreenToWorld({75, 300}, {100, 400});
        EXPECT_NEAR(back.x, 10 + 1.75f, 1e-3f);
        EXPECT_NEAR(back.z, 20 + 3.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace sr
