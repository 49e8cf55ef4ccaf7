#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/drawable.h"

namespace sr {

/// A whole texture (or the part `uv` picks, 0..1 from the top-left) on a node's rectangle: a render target's
/// picture, a downloaded avatar.
class RawImage : public Drawable {
public:
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};

    void Draw(DrawContext& context, const DrawItem& item) const override;
};

}  // namespace sr
