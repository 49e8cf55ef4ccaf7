#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace sr {

using Vec2 = glm::vec2;

/// An axis-aligned rectangle; y grows upwards, as on the canvas.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] float Right() const { return x + width; }
    [[nodiscard]] float Top() const { return y + height; }
    [[nodiscard]] Vec2 Min() const { return {x, y}; }
    [[nodiscard]] Vec2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 Size() const { return {width, height}; }
    [[nodiscard]] Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Insets from each edge, in pixels: the fixed border of a nine-slice picture.
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
    [[nodiscard]] bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    friend bool operator==(const Borders&, const Borders&) = default;
};

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB or 0xRRGGBBAA written as in the art's sources.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

}  // namespace sr
