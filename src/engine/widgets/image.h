#pragma once

#include "engine/render/sprite.h"
#include "engine/render/sprite_mesh.h"
#include "engine/scene/drawable.h"

namespace sr {

/// A picture on a node's rectangle: plain, nine-sliced or filled (horizontally, vertically or round), tinted by
/// `color`, turned grey or darker. With `alphaHitThreshold` above 0 a pointer hits only where the picture's alpha
/// reaches it (the sprite's texture must keep its pixels); else the whole rectangle answers.
class Image : public Drawable {
public:
    SpritePtr sprite;
    ImageShape shape;
    float grey = 0;
    float darken = 0;
    bool preserveAspect = false;
    float alphaHitThreshold = 0;

    void SetSprite(SpritePtr s) { sprite = std::move(s); }
    void SetType(ImageType type) { shape.type = type; }
    void SetFillAmount(float amount) { shape.fillAmount = amount; }
    [[nodiscard]] float FillAmount() const { return shape.fillAmount; }
    void SetGrey(bool on) { grey = on ? 1.0f : 0.0f; }
    /// Sizes the node to the sprite's own size.
    void SetNativeSize();

    [[nodiscard]] bool HitTest(Vec2 local) const override;
    void Draw(DrawContext& context, const DrawItem& item) const override;

protected:
    /// The rectangle the picture fills, in the node's space.
    [[nodiscard]] Rect DrawRect() const;
};

}  // namespace sr
