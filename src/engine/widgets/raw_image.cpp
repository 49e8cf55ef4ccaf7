/*
 * Draws a texture, or the part picked by uv, as one quad over the node's rectangle.
 */
#include "engine/widgets/raw_image.h"

#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"

namespace sr {

void RawImage::Draw(DrawContext& context, const DrawItem& item) const {
    const Rect r = GetNode().LocalRect();
    // Corners run counter-clockwise from the bottom left; v counts downwards, so the bottom
    // corners take uv.Top().
    const MeshQuad quad{{r.Min(), {r.Right(), r.y}, r.Max(), {r.x, r.Top()}},
                        {{uv.x, uv.Top()}, {uv.Right(), uv.Top()}, {uv.Right(), uv.y}, {uv.x, uv.y}}};
    context.GetRenderer().DrawMesh(texture.get(), std::span(&quad, 1), DrawContext::ToMatrix(*item.world),
                                   {color.WithAlpha(item.alpha)});
}

}  // namespace sr
