#include "scenes/kit/screen_fit.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace sr::kit {

namespace {

// Past this what it shows would be unreadable; a screen that short shows it cut instead.
constexpr float kSmallest = 0.6f;

}  // namespace

void ScreenFit::Fit() {
    Node& node = GetNode();
    const Node* parent = node.Parent();
    if (!parent) return;
    const Node* root = parent;
    while (root->Parent()) root = root->Parent();
    const Rect screen = root->WorldRect();
    const float own = parent->Scale().y;
    const float unit = own != 0 ? parent->WorldScale().y / own : 0;
    if (unit <= 0) return;
    // The pivot's height on the screen as if the parent stood at its own scale of 1.
    const Vec2 origin = parent->WorldPosition();
    const float pivot = origin.y + (parent->LocalToWorld(node.LocalPosition()).y - origin.y) / own;
    const Rect box = node.LocalRect();
    const float up = (box.Top() + above) * unit;
    const float down = (below - box.y) * unit;
    float scale = 1;
    if (up > 0) scale = std::min(scale, (screen.Top() - top - pivot) / up);
    if (down > 0) scale = std::min(scale, (pivot - screen.y - bottom) / down);
    _scale = std::clamp(scale, kSmallest, 1.0f);
    node.SetScale({_scale, _scale});
}

}  // namespace sr::kit
