#include "scenes/shop/list_fit.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/layout_group.h"
#include "scenes/kit/kit.h"

namespace sr {
namespace {

using kit::Place;
using scenes::ListFit;

class ListFitTest : public testing::EngineTest {
protected:
    /// A window of `height` holding a column of `count` entries 200 high, 20 apart, 30 in from top and bottom.
    Node& Column(float height, int count) {
        Node& window = kit::Box(canvas, "Window" + std::to_string(height), Place::Center({0, 0}, {1000, height}));
        Node& column = kit::Box(window, "Column", Place::Fill());
        auto& layout = column.Add<LayoutGroup>();
        layout.spacing = 20;
        layout.padding = Borders{0, 30, 0, 30};
        column.Add<ListFit>().entryHeight = 200;
        for (int i = 0; i < count; ++i)
            kit::Box(column, "Entry" + std::to_string(i), Place::Center({0, 0}, {900, 200}));
        return column;
    }

    Node& canvas = LiveRoot("Canvas");
};

TEST_F(ListFitTest, EntriesGrowAlikeToFillTheirWindowWithinALimit) {
    struct Case {
        float window;
        int count;
        float entry;  // the height every entry ends at
    };
    const Case cases[] = {
        {920, 4, 200},   // the column just fits: nothing grows
        {1300, 4, 295},  // 380 to spare over four entries
        {2400, 4, 320},  // growth stops at its limit; the rest stays free
        {1000, 7, 200},  // longer than the window: the list scrolls, the entries keep their height
    };
    for (const Case& c : cases) {
        Node& column = Column(c.window, c.count);
        Frames(2);
        float lastBottom = column.WorldRect().Top() - 30 + 20;
        for (const auto& entry : column.Children()) {
            const Rect rect = entry->WorldRect();
            EXPECT_FLOAT_EQ(rect.height, c.entry) << c.window << " " << entry->Name();
            EXPECT_NEAR(rect.Top(), lastBottom - 20, 0.01f) << c.window << " " << entry->Name();
            lastBottom = rect.y;
        }
        // A hidden entry gives its room to the others.
        column.Children().front()->SetActive(false);
        Frames(2);
        const float room = (c.window - 60 - 20 * static_cast<float>(c.count - 2)) / static_cast<float>(c.count - 1);
        EXPECT_FLOAT_EQ(column.Children().back()->WorldRect().height, std::clamp(room, 200.0f, 320.0f)) << c.window;
    }
}

}  // namespace
}  // namespace sr
