/*
 * Sizes the canvas for a window and maps window pixels back into canvas units.
 */
#include "engine/render/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr float kTallest = 9.0f / 21.0f;  // width over height
constexpr float kWidest = 3.0f / 4.0f;

}  // namespace

CanvasFit CanvasFit::For(Vec2 window) {
    CanvasFit fit;
    // An empty window keeps pixelsPerUnit at 1, so ToCanvas still has a nonzero divisor.
    if (window.x <= 0 || window.y <= 0) {
        fit.canvasSize = kReference;
        return fit;
    }
    // A 1000 x 1000 window clamps from 1 to 0.75: the canvas is 1440 x 1920, and the viewport is
    // 750 x 1000 pixels at x = 125, between two bars.
    const float aspect = std::clamp(window.x / window.y, kTallest, kWidest);
    // The canvas keeps the reference's short side: width 1080 on tall windows, height 1920 on wide ones.
    const float referenceAspect = kReference.x / kReference.y;
    fit.canvasSize = aspect < referenceAspect ? Vec2{kReference.x, kReference.x / aspect}
                                              : Vec2{kReference.y * aspect, kReference.y};
    fit.pixelsPerUnit = std::min(window.x / fit.canvasSize.x, window.y / fit.canvasSize.y);
    const Vec2 used = fit.canvasSize * fit.pixelsPerUnit;
    fit.viewport = {std::round((window.x - used.x) * 0.5f), std::round((window.y - used.y) * 0.5f), std::round(used.x),
                    std::round(used.y)};
    return fit;
}

Vec2 CanvasFit::ToCanvas(Vec2 pixel, float windowHeight) const {
    // Flips y first, because the viewport is stored y up.
    const Vec2 yUp{pixel.x, windowHeight - pixel.y};
    return (yUp - viewport.Min()) / pixelsPerUnit;
}

}  // namespace sr
