#include "ship/ui_open_upgrades_by_tap.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(UIOpenUpgradesByTap, APressThatComesUpWhereItWentDownIsATapAndNothingElseIs) {
    struct Case {
        const char* what;
        Vec2 up;
        bool exited;
        bool tap;
    };
    const Case cases[] = {
        {"still", {100, 200}, false, true},
        {"a little off", {103, 204}, false, true},  // five units away
        {"six units off", {106, 200}, false, false},
        {"left the ship on the way", {100, 200}, true, false},
    };
    for (const Case& c : cases) {
        UIOpenUpgradesByTap tap;
        tap.Down({100, 200});
        if (c.exited) tap.Exit();
        EXPECT_EQ(tap.Up(c.up), c.tap) << c.what;
        // A release is the end of a press: another without a press is no tap.
        EXPECT_FALSE(tap.Up(c.up)) << c.what;
    }
}

}  // namespace
}  // namespace sr
