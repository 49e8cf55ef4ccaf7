/*
 * Measures what a frame costs, engine step and draw list together, on a tree of 2000 nodes of
 * which about a fifth is active. Warm-up frames come first, then a hundred frames are timed while
 * heap allocations are counted around them. The allocation count is checked in every build, the
 * time only where kTimed is set. A last frame moves one page and is held to the same rule of no
 * allocations.
 */
#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "alloc_count.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/drawable.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using testing::EngineTest;

constexpr int kNodes = 2000;
// Nodes on the shown pages, without the canvas: 400 / 20 gives 20 active pages.
constexpr int kVisible = 400;
constexpr double kBudgetMs = 0.3;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimed = false;  // sanitizers make every access slow; only the allocations are checked there
#else
constexpr bool kTimed = true;
#endif

/// A component with a frame hook, as most views have.
struct Ticker : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

TEST_F(EngineTest, SteadyFrameOfTwoThousandNodesIsCheapAndAllocatesNothing) {
    Node& canvas = LiveRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    // The canvas counts as the first node. The other 1999 fill 99 pages of 20 and a last one with
    // 18 rows.
    int made = 1;
    // Pages of 20 nodes: 20 pages shown, 80 pages hidden, as a game keeps its closed windows.
    for (int page = 0; made < kNodes; ++page) {
        Node& p = canvas.AddChild("Page" + std::to_string(page));
        p.SetAnchors({0, 0}, {1, 1});
        p.SetActive(page < kVisible / 20);
        ++made;
        for (int i = 0; i < 19 && made < kNodes; ++i, ++made) {
            Node& row = p.AddChild("Row" + std::to_string(i));
            row.SetAnchors({0, 1});
            row.SetSizeDelta({1000, 80});
            // Rows are 80 high and 90 apart, so they leave gaps of 10. The last, i = 18, sits at
            // -1660, inside a canvas 1920 high.
            row.SetAnchoredPosition({540, -40.0f - 90 * static_cast<float>(i)});
            row.Add<Drawable>();
            // Rows 0, 4, 8, 12 and 16, so the 20 shown pages run 100 frame hooks.
            if (i % 4 == 0) row.Add<Ticker>();
        }
    }
    ASSERT_EQ(engine.NodeCount(), static_cast<std::size_t>(kNodes));
    // One list is built again and again, so the warm-up can bring its storage to full size before
    // allocations are counted.
    DrawList list;
    for (int i = 0; i < 10; ++i) {
        Frames();
        list.Build(engine);
    }
    // A page node has no drawable, so 20 shown pages of 19 rows give 380 items.
    ASSERT_GE(list.Items().size(), static_cast<std::size_t>(kVisible - 20));

    std::vector<double> costs;
    // Reserved before counting starts, or push_back would add allocations of its own.
    costs.reserve(100);
    const std::size_t before = test::Allocations();
    for (int i = 0; i < 100; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(Seconds{1.0 / 30});
        list.Build(engine);
        costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    EXPECT_EQ(test::Allocations() - before, 0u) << "a frame where nothing changes allocates nothing";
    // Puts the value of rank 50 in its place without sorting the rest. A median is not moved by a
    // few slow frames.
    std::nth_element(costs.begin(), costs.begin() + 50, costs.end());
    const double median = costs[50];
    RecordProperty("median_ms", std::to_string(median));
    std::printf("update and layout of %d nodes, %zu drawn: %.4f ms a frame (median)\n", kNodes, list.Items().size(),
                median);
    if (kTimed) {
        EXPECT_LT(median, kBudgetMs);
    }

    // Moving one page re-places its rows only, still without allocating.
    const std::size_t moving = test::Allocations();
    // Page 0 is one of the shown pages, so its 19 rows really are placed again.
    canvas.Child(0).SetAnchoredPosition({5, 0});
    engine.Step(Seconds{1.0 / 30});
    list.Build(engine);
    EXPECT_EQ(test::Allocations() - moving, 0u);
}

}  // namespace
}  // namespace sr
