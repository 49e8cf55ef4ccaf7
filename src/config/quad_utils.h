#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/geometry.h"

namespace sr {

/// One vertex of a UI particle quad.
struct QuadVertex {
    glm::vec3 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};
using Quad = std::array<QuadVertex, 4>;

/// Builders of the four vertices of UI particle quads. `uv` is the texture rectangle (x, y, z, w).
class QuadUtils {
public:
    /// Half extents `size` about `position`, not rotated.
    static Quad GetBillboardNotRotatedQuad(glm::vec2 position, glm::vec2 size, Color color, glm::vec4 uv);
    static Quad GetBillboardRotatedQuad(glm::vec2 position, float rotation, glm::vec2 size, Color color, glm::vec4 uv);
    static Quad GenerateModel(float width, float height, float scaleFactor, Color color, glm::vec4 uv);
    /// Rotates the positions by `angle` radians about the origin, then moves them; z becomes 0.
    static Quad& ApplyPositionAndRotationTransform(Quad& quad, glm::vec2 position, float angle);
    static glm::vec2 GetRotatedAndMovedPoint(glm::vec2 point, float sin, float cos, glm::vec2 offset);
};

}  // namespace sr
