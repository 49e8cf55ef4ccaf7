#include "scenes/kit/page_fit.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/screen.h"

namespace sr::kit {

void PageFit::Fit() {
    Node& page = GetNode();
    const Node* parent = page.Parent();
    if (!parent) return;
    const float height = parent->Size().y;
    const float reference = Screen::kReferenceHeight;
    const float between = barHeight + headerHeight;
    const float scale = std::clamp((height - between) / (reference - between), 0.1f, 1.0f);
    const float spare = std::max(0.0f, height - reference);
    page.SetAnchors({0.5f, 0});
    page.SetPivot({0.5f, 0});
    page.SetSize({Screen::kCanvasWidth, reference});
    page.SetScale(scale);
    // The bar's top line maps onto itself; a tall window lifts the page by its share of the spare height.
    page.SetAnchoredPosition({0, barHeight * (1 - scale) + spare * lift});
}

}  // namespace sr::kit
