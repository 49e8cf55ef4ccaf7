#include "scenes/kit/window_fit.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace sr::kit {

namespace {

// Past this a window would be unreadable; a screen that short shows it cut instead.
constexpr float kSmallest = 0.6f;

}  // namespace

void WindowFit::Fit() {
    Node& panel = GetNode();
    const Node* parent = panel.Parent();
    if (!parent) return;
    // The panel sits off centre by its own offset; it needs the room on its farther side twice over.
    const float offset = std::abs(panel.AnchoredPosition().y);
    const float needed = panel.Size().y + 2 * (overhang + margin + offset);
    const float available = parent->Size().y;
    const float scale = needed > 0 ? std::clamp(available / needed, kSmallest, 1.0f) : 1.0f;
    panel.SetScale({scale, scale});
}

}  // namespace sr::kit
