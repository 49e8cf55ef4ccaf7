/*
 * Draws one frame of the engine's scenes: it sets the canvas view, has the draw list built, then
 * walks the items in order. Two pieces of state follow the walk, the current clip and the stack of
 * open masks, and both are unwound before Paint returns.
 */
#include "engine/render/scene_painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/widgets/mask.h"

namespace sr {

glm::mat4 DrawContext::ToMatrix(const glm::mat3& m) {
    // A 2D affine placement: x and y columns, translation in the third.
    glm::mat4 out(1.0f);
    out[0] = glm::vec4(m[0][0], m[0][1], 0, 0);
    out[1] = glm::vec4(m[1][0], m[1][1], 0, 0);
    out[3] = glm::vec4(m[2][0], m[2][1], 0, 1);
    return out;
}

void ScenePainter::Paint(const Engine& engine, Renderer& renderer) {
    const Screen& screen = engine.GetScreen();
    const Vec2 canvas = screen.CanvasSize();
    renderer.SetView(glm::ortho(0.0f, canvas.x, 0.0f, canvas.y, -1.0f, 1.0f), screen.Viewport());
    // Nothing outside the canvas is drawn, so the bars stay clean.
    renderer.PushClipRect({0, 0, canvas.x, canvas.y}, glm::mat4(1.0f));
    _list.Build(engine);
    DrawContext context(renderer);
    bool clipped = false;
    Rect clip;
    for (const DrawItem& item : _list.Items()) {
        // The renderer is told only when the clip changes, so neighbours with equal clips share
        // one push. The old clip goes before the new one comes, leaving at most one above the
        // canvas clip.
        if (item.clipped != clipped || (item.clipped && !(item.clip == clip))) {
            if (clipped) renderer.PopClipRect();
            if (item.clipped) renderer.PushClipRect(item.clip, glm::mat4(1.0f));
            clipped = item.clipped;
            clip = item.clip;
        }
        // A mask ends where its subtree ends.
        while (!_masks.empty() && item.node != _masks.back() && !item.node->IsDescendantOf(*_masks.back())) {
            renderer.PopMask();
            _masks.pop_back();
        }
        if (const auto* mask = dynamic_cast<const Mask*>(item.drawable)) {
            renderer.BeginMask();
            mask->Draw(context, item);
            renderer.EndMaskShape();
            // Pushed once its shape is finished, so it governs later items of this node and its
            // descendants.
            _masks.push_back(item.node);
            if (mask->showMaskGraphic) mask->Draw(context, item);
            continue;
        }
        item.drawable->Draw(context, item);
    }
    // The stack is a member, so it must be empty again for the next frame.
    for (; !_masks.empty(); _masks.pop_back()) renderer.PopMask();
    if (clipped) renderer.PopClipRect();
    renderer.PopClipRect();
}

}  // namespace sr
