/*
 * Shares the window's height evenly among the column's entries and rebuilds the layout only when a
 * height really changed, so the call made on each late frame costs little once the column has
 * settled.
 */
#include "scenes/shop/list_fit.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/widgets/layout_group.h"

namespace sr::scenes {

namespace {

// Past this an entry shows more empty plaque than content.
constexpr float kMostGrowth = 1.6f;

}  // namespace

void ListFit::Fit() {
    Node& node = GetNode();
    const Node* window = node.Parent();
    auto* layout = node.Get<LayoutGroup>();
    if (!window || !layout || entryHeight <= 0) return;
    int count = 0;
    for (const auto& child : node.Children()) count += child->ActiveSelf() ? 1 : 0;
    if (count == 0) return;
    const float room = window->Size().y - layout->padding.top - layout->padding.bottom -
                       layout->spacing * static_cast<float>(count - 1);
    // With entryHeight 300 the limits are 300 and 480: three entries in a room of 1200 get 400, in
    // 1800 they stop at 480, and in 600 they stay at 300.
    const float height = std::clamp(room / static_cast<float>(count), entryHeight, entryHeight * kMostGrowth);
    bool changed = false;
    for (const auto& child : node.Children()) {
        const Vec2 size = child->Size();
        if (size.y == height) continue;
        child->SetSize({size.x, height});
        changed = true;
    }
    if (changed) layout->Rebuild();
}

}  // namespace sr::scenes
