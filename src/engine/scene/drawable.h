#pragma once

#include <glm/mat3x3.hpp>

#include "engine/geometry.h"
#include "engine/scene/component.h"

namespace sr {

class DrawContext;
struct DrawItem;

/// A component that puts something on the screen: pictures, text, particles. The engine walks the visible tree
/// and lists drawables in draw order (`DrawList`); the renderer calls `Draw` for each. Drawables are also what
/// pointer hits land on, when `raycastTarget` is set.
class Drawable : public Component {
public:
    Color color = Color::White();
    /// Whether pointer hits can land on this drawable.
    bool raycastTarget = true;

    /// Whether a point in the node's own space hits this drawable; the rectangle by default. Pictures can test
    /// their pixels' alpha instead.
    [[nodiscard]] virtual bool HitTest(Vec2 local) const;
    /// Puts this drawable into the frame being drawn.
    virtual void Draw(DrawContext& context, const DrawItem& item) const;
};

/// Turns drawing of a subtree on and off without touching activity (components keep running), and sets the
/// draw order of its subtree: a canvas with `overrideSorting` is drawn after everything of a lower order.
/// Disabling the component hides the subtree from drawing and hit tests.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    /// For a world drawn through a camera: from this subtree's space to the canvas, kept current by the camera.
    /// Hit tests map pointer positions back through it.
    bool useView = false;
    glm::mat3 view{1.0f};
};

}  // namespace sr
