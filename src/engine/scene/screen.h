#pragma once

#include "engine/geometry.h"

namespace sr {

/// Where the canvas sits in the window. The canvas is 1080 units wide; its height follows the window from 3:4
/// (1440) to 9:21 (2520); wider or taller windows get bars. Window pixels here count from the bottom-left, y up.
class Screen {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    Screen() { SetWindowSize({kCanvasWidth, kReferenceHeight}); }

    void SetWindowSize(Vec2 pixels);
    [[nodiscard]] Vec2 CanvasSize() const { return _canvas; }
    /// The canvas on the window, in window pixels.
    [[nodiscard]] Rect Viewport() const { return _viewport; }
    /// Window pixels per canvas unit.
    [[nodiscard]] float Scale() const { return _scale; }

    [[nodiscard]] Vec2 WindowToCanvas(Vec2 pixels) const;
    [[nodiscard]] Vec2 CanvasToWindow(Vec2 canvas) const;

private:
    Vec2 _window{};
    Vec2 _canvas{};
    Rect _viewport{};
    float _scale = 1;
};

}  // namespace sr
