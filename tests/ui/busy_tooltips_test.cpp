/*
 * Checks two overlays that can be asked for again while they are up: the busy screen, which one
 * Hide takes down, and tooltips, where showing one replaces another together with its timer.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "ui/busy_ui.h"
#include "ui/tooltips.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

class BusyTooltipsTest : public UITest {};

TEST_F(BusyTooltipsTest, OneHideTakesTheOverlayDownHoweverOftenItWasShown) {
    UIElement& busy = Popup("Busy", "LoginManager");
    BusyUI::Show();
    BusyUI::Show();
    EXPECT_TRUE(busy.Visible());
    BusyUI::Hide();
    EXPECT_FALSE(BusyUI::IsVisible.Get());
    EXPECT_FALSE(busy.Visible());
    // A Hide too many must not push the count below zero, or a later Show might not bring the
    // overlay up.
    BusyUI::Hide();
    EXPECT_EQ(BusyUI::Count(), 0);
}

TEST_F(BusyTooltipsTest, ATooltipShownAgainWithoutTimeoutOutlivesItsEarlierTimer) {
    auto& manager = root.AddChild("Tooltips").Add<Tooltips>();
    UIElement& a = Popup("A");
    UIElement& b = Popup("B");
    manager.Show(a, Seconds{6});
    Run(Seconds{1});
    manager.Show(b, Seconds{6});
    Run(Seconds{0.3});
    EXPECT_FALSE(a.Visible()) << "a new tooltip hides the old one";
    // The first timer of A would end at 6 seconds. A comes back at 1.3 with no timeout and the run
    // goes on to 8.3, so a leftover timer would have hidden it by then.
    manager.Show(a, Seconds{0});
    Run(Seconds{7});
    EXPECT_TRUE(a.Visible());
    manager.Hide(b);  // no longer listed: nothing
    EXPECT_TRUE(a.Visible());
    manager.Show(b, Seconds{6});
    Run(Seconds{6.2});
    EXPECT_FALSE(b.Visible());
}

}  // namespace

}  // namespace sr::testing
