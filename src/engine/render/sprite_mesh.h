#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/render/sprite.h"

namespace sr {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any of the four edges' middles.
enum class FillOrigin { Bottom, Right, Top, Left };

/// How an image spreads its sprite over its rectangle.
struct ImageShape {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool clockwise = true;
};

/// One quad of a mesh in the image's own coordinates (y up), corners counter-clockwise from the bottom-left.
/// A triangle repeats its last corner.
struct MeshQuad {
    Vec2 position[4];
    Vec2 uv[4];
};

/// Builds the quads that draw `sprite` over `rect` in the given shape into `out` (cleared first, its capacity
/// kept). A null sprite draws a plain rectangle with texture coordinates 0..1. Works without GL, for tests.
void BuildSpriteMesh(const Sprite* sprite, Rect rect, const ImageShape& shape, std::vector<MeshQuad>& out);

/// The sprite's texture coordinates: x left to right, y from its top row (v small) to its bottom row.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // (u0, v0) top-left, (u1, v1) bottom-right
};
[[nodiscard]] UvRect UvOf(const Sprite* sprite);

}  // namespace sr
