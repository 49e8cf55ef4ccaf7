#include "scenes/kit/window_fit.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"

namespace sr {
namespace {

using WindowFitTest = testing::EngineTest;

struct FitCase {
    float screenHeight;
    float panelHeight;
    bool shrinks;
};

// A tall window on a 3:4 screen shrinks until its ribbon and its foot are in view; on the reference screen, and
// for a window that fits, nothing changes.
TEST_F(WindowFitTest, AWindowShrinksToShowItsRibbonAndFootOnAShortScreen) {
    for (const FitCase c : {FitCase{1440, 1500, true}, FitCase{1920, 1500, false}, FitCase{1440, 900, false}}) {
        SCOPED_TRACE(c.screenHeight);
        SCOPED_TRACE(c.panelHeight);
        Node& canvas = LiveRoot("Canvas");
        canvas.SetAnchors({0, 0}, {1, 1});
        canvas.SetSizeDelta({0, 0});
        engine.SetWindowSize({1080, c.screenHeight});
        kit::Window window = kit::PopupWindow(canvas, "Tall", "Main", {900, c.panelHeight}, "Title");
        Frames(2);
        const Rect panel = window.panel->WorldRect();
        const Rect ribbon = window.title->GetNode().Parent()->WorldRect();
        EXPECT_EQ(window.panel->WorldScale().x < 0.999f, c.shrinks);
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(ribbon.Top(), c.screenHeight);
        EXPECT_NEAR(window.panel->WorldScale().x, window.panel->WorldScale().y, 1e-4f);
    }
}

}  // namespace
}  // namespace sr
