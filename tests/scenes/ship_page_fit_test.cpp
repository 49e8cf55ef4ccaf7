#include "scenes/ship/ship_page_fit.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "scenes/kit/kit.h"
#include "scenes/ship/ship_npc.h"

namespace sr {
namespace {

using kit::Place;
using ShipPageFitTest = testing::EngineTest;

constexpr float kBar = 190;
constexpr float kHeader = 170;

// The page as the game lays it out for the reference window: the name plate under the header, a room over the
// middle, the cards on the bar. From 3:4 to 9:21 the room stays between the plate and the cards, the plate under
// the header, and the page reaches both sides of the window.
TEST_F(ShipPageFitTest, TheRoomStaysBetweenTheNamePlateAndTheCardsInEveryWindow) {
    Node& canvas = LiveRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    Node& page = kit::Box(canvas, "Ship", Place::Fill());
    auto& fit = page.Add<ShipPageFit>();
    fit.barHeight = kBar;
    fit.headerHeight = kHeader;
    Node& plate = kit::Box(page, "Plate", Place::Top(-176, {700, 130}));
    Node& room = kit::Box(page, "Room", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 1125}, {720, 520}});
    Node& cards = kit::Box(page, "Cards", Place::Bottom(24, {1060, 360}));
    for (const float height : {1440.0f, 1920.0f, 2520.0f}) {
        SCOPED_TRACE(height);
        engine.SetWindowSize({1080, height});
        Frames(2);
        EXPECT_LE(plate.WorldRect().Top(), height - kHeader + 0.5f);
        EXPECT_LE(room.WorldRect().Top(), plate.WorldRect().y + 0.5f);
        EXPECT_GE(room.WorldRect().y, cards.WorldRect().Top() - 0.5f);
        EXPECT_GE(cards.WorldRect().y, kBar - 0.5f);
        EXPECT_LE(page.WorldRect().x, 0.5f);
        EXPECT_GE(page.WorldRect().Right(), 1080 - 0.5f);
    }
}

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
        {"speaker out of sight: goes with him", {-500, 700, 400, 150}, {-300, 680}, {0, 0}},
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
