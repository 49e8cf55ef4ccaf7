#include "scenes/kit/screen_fit.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "scenes/kit/kit.h"

namespace sr {
namespace {

using kit::Place;
using ScreenFitTest = testing::EngineTest;

// A card under a title with a row of buttons hanging under its box, set low on the screen as a turned card is: on
// a 3:4 screen it shrinks until the row is in view and the card stays under the title, also while its window
// springs in; on the reference screen it keeps its size.
TEST_F(ScreenFitTest, ACardAndTheRowUnderItStayOnAShortScreenUnderTheTitle) {
    Node& canvas = LiveRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    Node& window = kit::Box(canvas, "Window", Place::Center({0, -160}, {980, 1000}));
    Node& fit = kit::Box(window, "Fit", Place::Fill());
    auto& screenFit = fit.Add<kit::ScreenFit>();
    screenFit.below = 250;
    screenFit.top = 320;
    screenFit.bottom = 20;
    Node& row = kit::Box(fit, "Row", Place::Center({0, -600}, {980, 300}));
    for (const float height : {1920.0f, 1440.0f}) {
        SCOPED_TRACE(height);
        engine.SetWindowSize({1080, height});
        window.SetScale(1);
        Frames(2);
        EXPECT_EQ(screenFit.Scale() < 1, height < 1920);
        EXPECT_GE(row.WorldRect().y, 20 - 0.5f);
        EXPECT_LE(fit.WorldRect().Top(), height - 320 + 0.5f);
        // Half way through the spring the fit keeps its own scale.
        const float settled = screenFit.Scale();
        window.SetScale(0.8f);
        Frames(1);
        EXPECT_NEAR(screenFit.Scale(), settled, 1e-4f);
    }
}

}  // namespace
}  // namespace sr
