#include "scenes/kit/shrink_fit.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/screen.h"

namespace sr::kit {

namespace {
constexpr float kLeastScale = 0.1f;
}  // namespace

void ShrinkFit::Fit() {
    Node& page = GetNode();
    const Node* parent = page.Parent();
    if (!parent) return;
    const Vec2 window = parent->Size();
    const float between = std::max(1.0f, window.y - barHeight - headerHeight);
    const float reference = std::max(1.0f, Screen::kReferenceHeight - barHeight - headerHeight);
    const float scale = std::clamp(between / reference, kLeastScale, 1.0f);
    page.SetAnchors({0.5f, 0});
    page.SetPivot({0.5f, 0});
    // The band between the lines scales; the header's band over it keeps its height, so the page's top runs
    // under the header and what hangs from the page's top stays just below it.
    page.SetSize({window.x / scale, between / scale + headerHeight});
    page.SetScale(scale);
    page.SetAnchoredPosition({0, barHeight});
}

}  // namespace sr::kit
