#pragma once

#include "engine/geometry.h"

namespace sr {

/// Where the 1080 x 1920 canvas goes in a window. Windows from 9:21 to 3:4 are filled: the canvas keeps its
/// short side and grows along the long one, and anchors spread the layout. Beyond those shapes the canvas stops
/// growing and bars fill the rest.
struct CanvasFit {
    Vec2 canvasSize;  // in canvas units, at least 1080 x 1920 in one direction
    Rect viewport;    // in window pixels, y up
    float pixelsPerUnit = 1;

    static constexpr Vec2 kReference{1080, 1920};

    static CanvasFit For(Vec2 windowPixels);
    /// A window pixel (y down, as the window system gives it) to canvas units (y up).
    [[nodiscard]] Vec2 ToCanvas(Vec2 windowPixelYDown, float windowHeight) const;
};

}  // namespace sr
