#pragma once

#include <glm/mat4x4.hpp>

#include "engine/geometry.h"
#include "engine/render/text/text_layout.h"

namespace sr {

class Renderer;

/// The outline drawn around text: the look's navy edge, about 7 px at canvas scale.
struct TextOutline {
    float width = 0;
    Color color = Color::Hex(0x1b2440);
};

/// Draws a laid-out text: first every outline, then every fill, so that no outline covers a neighbour's fill.
/// `alpha` fades it all (group opacity).
void PaintText(Renderer& renderer, const Font& font, const TextLayout& layout, const glm::mat4& world,
               const TextOutline& outline, float alpha = 1.0f);

}  // namespace sr
