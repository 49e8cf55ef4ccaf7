#include <gtest/gtest.h>

#include "config/device_prefs.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "scenes/main/main_parts.h"
#include "ui/social/rate_us_view.h"

namespace sr {
namespace {

using RateUsSceneTest = testing::EngineTest;

// The stars past the chosen rating show their empty, grey face, which the buttons under them leave grey.
TEST_F(RateUsSceneTest, StarsPastTheChosenRatingShowGrey) {
    DevicePrefs::UseMemory();
    // Built whole before it starts, as the game builds its screens.
    Scene& scene = engine.NewScene("Test");
    scenes::BuildRateUs(scene.AddRoot("Canvas"));
    scene.Activate();
    Frames();
    RateUsView* view = RateUsView::Instance;
    ASSERT_NE(view, nullptr);
    view->Show();
    Run(Seconds{0.5});
    view->_stars[1].button->Click();
    Frames();
    for (int i = 0; i < RateUsView::kStars; ++i) {
        SCOPED_TRACE(i);
        const auto& star = view->_stars[static_cast<std::size_t>(i)];
        EXPECT_EQ(star.Image->ActiveSelf(), i < 2);
        if (i >= 2) {
            EXPECT_EQ(star.face->grey, 1.0f);
        }
    }
}

}  // namespace
}  // namespace sr
