/*
 * Draws a sprite in the node's rectangle and answers whether a point hits it. `DrawRect` gives the
 * area to both `Draw` and `HitTest`, so touch follows the picture rather than the empty margins
 * beside it.
 */
#include "engine/widgets/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"

namespace sr {

void Image::SetNativeSize() {
    if (sprite) GetNode().SetSize(sprite->Size());
}

Rect Image::DrawRect() const {
    Rect rect = GetNode().LocalRect();
    // The height checks also keep the divisions below from dividing by 0.
    if (!preserveAspect || !sprite || sprite->pixels.height <= 0 || rect.height <= 0) return rect;
    const float aspect = sprite->pixels.width / sprite->pixels.height;
    // A 200 x 100 sprite in a 300 x 100 rectangle gets width 200 and `x` grows by 50; in 200 x 200
    // it gets height 100 and `y` grows by 50.
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        rect.x += (rect.width - w) * 0.5f;
        rect.width = w;
    } else {
        const float h = rect.width / aspect;
        rect.y += (rect.height - h) * 0.5f;
        rect.height = h;
    }
    return rect;
}

bool Image::HitTest(Vec2 local) const {
    const Rect rect = DrawRect();
    if (!rect.Contains(local)) return false;
    if (alphaHitThreshold <= 0 || !sprite || !sprite->texture) return true;
    // Plain mapping of the rectangle onto the sprite; borders of a sliced picture are near enough for a finger.
    const float fx = (local.x - rect.x) / rect.width, fy = (local.y - rect.y) / rect.height;
    const int px = static_cast<int>(sprite->pixels.x + fx * sprite->pixels.width);
    // `py` falls as `fy` rises, so the picture is read from `Top()` backwards: `fy` 0.25 over 100
    // pixels gives `Top()` - 25.
    const int py = static_cast<int>(sprite->pixels.Top() - fy * sprite->pixels.height);
    // Without its pixels the picture answers as a rectangle.
    const std::optional<float> alpha = sprite->texture->AlphaAt(px, py);
    return !alpha || *alpha >= alphaHitThreshold;
}

void Image::Draw(DrawContext& context, const DrawItem& item) const {
    // The item's alpha replaces the one in `color`.
    DrawLook look{color.WithAlpha(item.alpha), grey, darken};
    context.GetRenderer().DrawSprite(sprite.get(), DrawRect(), DrawContext::ToMatrix(*item.world), shape, look);
}

}  // namespace sr
