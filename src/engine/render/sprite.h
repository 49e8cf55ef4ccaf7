#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace sr {

class Texture;

/// A named picture: a rectangle of a texture with its pivot and nine-slice borders. Sprites are values; many may
/// share one atlas page.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect pixels;                 // within the texture, y down from the top-left, in texture pixels
    Vec2 pivot{0.5f, 0.5f};      // 0..1 of the sprite's own size, y up
    Borders borders;             // nine-slice insets in sprite pixels; all zero for a plain picture
    float pixelsPerUnit = 1.0f;  // art is drawn at canvas scale, 1 pixel a canvas unit

    [[nodiscard]] Vec2 Size() const { return {pixels.width / pixelsPerUnit, pixels.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace sr
