/*
 * Gives drawables their defaults: hits on the node's rectangle, drawing nothing.
 */
#include "engine/scene/drawable.h"

namespace sr {

bool Drawable::HitTest(Vec2 local) const {
    return GetNode().LocalRect().Contains(local);
}

void Drawable::Draw(DrawContext& /*context*/, const DrawItem& /*item*/) const {}

}  // namespace sr
