#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/geometry.h"

namespace sr {

/// How a view of the world lands on the screen: a view and a projection matrix and the part of the screen it
/// fills. The canvas camera maps canvas units (y up) to the screen; world cameras look at a plane of their own,
/// the top-down one at the world's x-z plane with z up on the screen.
struct Camera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Rect viewport{0, 0, 1, 1};  // normalised 0..1 of the screen, y up
    int depth = 0;              // cameras draw in increasing depth

    [[nodiscard]] glm::mat4 ViewProjection() const { return projection * view; }

    /// 0..1 across the camera's own viewport, y up.
    [[nodiscard]] Vec2 WorldToViewport(glm::vec3 world) const;
    /// The world point under a screen pixel, on the plane the camera looks at (z = 0 for 2D, y = 0 top-down).
    [[nodiscard]] glm::vec3 ScreenToWorld(Vec2 screen, Vec2 screenSize) const;

    /// The canvas: (0, 0) bottom-left to `size` top-right.
    static Camera Canvas(Vec2 size);
    /// Looks straight down at the x-z plane from `position` (its height counts nowhere in the picture),
    /// showing `halfHeight` units of z above and below the centre; x to the right, z up on the screen.
    static Camera TopDown(glm::vec3 position, float halfHeight, float aspect);
};

}  // namespace sr
