#include "scenes/kit/left_room.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "scenes/kit/kit.h"

namespace sr {
namespace {

using kit::Place;
using LeftRoomTest = testing::EngineTest;

// A track between a header and a bar, the screen's icon column at the top left with one icon whose timer hangs
// wider than the icon, and a second icon above the track. While the first one shows, the track stands beside
// its timer with its height and right edge kept and the band filling the gap; when it goes, the track stands as
// built again. The icon above the track claims nothing. Both hold after the window changes its height.
TEST_F(LeftRoomTest, TheTrackStandsBesideTheShownIconsAndBackWhenTheyGo) {
    Node& canvas = LiveRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    Node& page = kit::Box(canvas, "Page", Place::Fill());
    const Place between{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {0, -380}};
    Node& band = kit::Box(page, "Band", Place::Fill());
    Node& track = kit::Box(page, "Track", between);
    Node& lane = kit::Box(track, "Lane", {{0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {124, 0}});
    Node& column = kit::Box(canvas, "Icons", {{0, 1}, {0, 1}, {0, 1}, {12, -560}, {130, 1200}});
    Node& offer = kit::Box(column, "Offer", {{0, 1}, {0, 1}, {0, 1}, {0, -200}, {130, 130}});
    Node& timer = kit::Box(offer, "Timer", Place::Bottom(-40, {170, 54}));
    auto& room = track.Add<kit::LeftRoom>();
    room.icons = column;
    room.gap = 16;
    room.band = band;
    // Further right than the timer, but over the track's top.
    kit::Box(column, "HighIcon", {{0, 1}, {0, 1}, {0, 1}, {300, 600}, {130, 130}});

    for (const float height : {1920.0f, 1440.0f}) {
        engine.SetWindowSize({1080, height});
        for (const bool shown : {true, false, true}) {
            SCOPED_TRACE(::testing::Message() << height << (shown ? " shown" : " hidden"));
            offer.SetActive(shown);
            Frames(2);
            const Rect area = track.WorldRect();
            EXPECT_NEAR(area.y, 200, 0.5f);
            EXPECT_NEAR(area.Top(), height - 180, 0.5f);
            EXPECT_NEAR(area.Right(), 1080, 0.5f);
            if (shown) {
                EXPECT_NEAR(area.x, timer.WorldRect().Right() + 16, 0.5f);
                EXPECT_GE(lane.WorldRect().x, timer.WorldRect().Right());
                EXPECT_TRUE(band.ActiveSelf());
                EXPECT_NEAR(band.WorldRect().Right(), area.x, 0.5f);
            } else {
                EXPECT_NEAR(area.x, 0, 0.5f);
                EXPECT_NEAR(lane.WorldRect().x, 16, 0.5f);
                EXPECT_FALSE(band.ActiveSelf());
            }
        }
    }
}

}  // namespace
}  // namespace sr
