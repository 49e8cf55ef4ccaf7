#include "scenes/kit/shrink_fit.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "scenes/kit/kit.h"

namespace sr {
namespace {

using kit::Place;
using ShrinkFitTest = testing::EngineTest;

constexpr float kBar = 190;
constexpr float kHeader = 170;

// The home-ship page as the game lays it out for the reference window: the name plate under the header, a room over the
// middle, the cards on the bar. From 3:4 to 9:21 the room stays between the plate and the cards, the plate under
// the header, and the page reaches both sides of the window.
TEST_F(ShrinkFitTest, TheRoomStaysBetweenTheNamePlateAndTheCardsInEveryWindow) {
    Node& canvas = LiveRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    Node& page = kit::Box(canvas, "Ship", Place::Fill());
    auto& fit = page.Add<kit::ShrinkFit>();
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

}  // namespace
}  // namespace sr
