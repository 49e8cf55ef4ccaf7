#include "engine/scene/screen.h"

#include <algorithm>

namespace sr {

namespace {

// The canvas grows in height between these window shapes; beyond them the window gets bars.
constexpr float kShortestCanvas = Screen::kCanvasWidth * 4.0f / 3.0f;  // 3:4
constexpr float kTallestCanvas = Screen::kCanvasWidth * 21.0f / 9.0f;  // 9:21

}  // namespace

void Screen::SetWindowSize(Vec2 pixels) {
    _window = glm::max(pixels, Vec2{1, 1});
    const float height = std::clamp(kCanvasWidth * _window.y / _window.x, kShortestCanvas, kTallestCanvas);
    _canvas = {kCanvasWidth, height};
    _scale = std::min(_window.x / _canvas.x, _window.y / _canvas.y);
    const Vec2 size = _canvas * _scale;
    _viewport = {(_window.x - size.x) * 0.5f, (_window.y - size.y) * 0.5f, size.x, size.y};
}

Vec2 Screen::WindowToCanvas(Vec2 pixels) const {
    return (pixels - _viewport.Min()) / _scale;
}

Vec2 Screen::CanvasToWindow(Vec2 canvas) const {
    return _viewport.Min() + canvas * _scale;
}

}  // namespace sr
