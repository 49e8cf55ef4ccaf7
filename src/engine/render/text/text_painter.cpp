/*
 * Turns a finished text layout into draw calls: an outline pass when one is wanted, then the fill
 * pass, both through the same helper. A pass takes each glyph's bitmap from the shared atlas and
 * draws it as a mesh of one quad, then draws the strike lines as sprites without a texture. Glyphs
 * and strikes share the box's coordinates, which `world` places.
 */
#include "engine/render/text/text_painter.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/text/glyph_atlas.h"

namespace sr {

namespace {

void PaintPass(Renderer& renderer, const Font& font, const TextLayout& layout, const glm::mat4& world, int outlinePx,
               float outlineWidth, const Color* outlineColor, float alpha) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (const PlacedGlyph& g : layout.glyphs) {
        // A size of 0.3 rounds to 0 and is raised to 1, which keeps the division for `k` valid. A
        // size of 30.4 is fetched at 30 and stretched by about 1.013.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(g.size)));
        const GlyphAtlas::Glyph& entry = atlas.Get(font, g.glyph, pixelSize, outlinePx);
        if (entry.texture == nullptr) continue;
        // The glyph was rasterised at a whole size; stretch it to the exact one.
        const float k = g.size / static_cast<float>(pixelSize);
        const Rect r{g.pen.x + entry.quad.x * k, g.pen.y + entry.quad.y * k, entry.quad.width * k,
                     entry.quad.height * k};
        // Corners run bottom-left, bottom-right, top-right, top-left. With y up, the bottom edge
        // takes v1 and the top edge v0.
        const MeshQuad quad{{r.Min(), {r.Right(), r.y}, r.Max(), {r.x, r.Top()}},
                            {{entry.uv.u0, entry.uv.v1},
                             {entry.uv.u1, entry.uv.v1},
                             {entry.uv.u1, entry.uv.v0},
                             {entry.uv.u0, entry.uv.v0}}};
        Color c = outlineColor != nullptr ? *outlineColor : g.color;
        // An outline fades with its glyph: a half-clear glyph halves its outline's alpha too.
        c.a *= alpha * (outlineColor != nullptr ? g.color.a : 1.0f);
        renderer.DrawMesh(entry.texture, std::span(&quad, 1), world, {c});
    }
    for (const StrikeLine& s : layout.strikes) {
        const float grow = outlineColor != nullptr ? outlineWidth : 0.0f;
        // With thickness 4 and an outline of 7, the bar starts 9 below the line's middle and is 18
        // high.
        const Rect r{s.from.x - grow, s.from.y - s.thickness * 0.5f - grow, s.width + 2 * grow, s.thickness + 2 * grow};
        Color c = outlineColor != nullptr ? *outlineColor : s.color;
        c.a *= alpha;
        renderer.DrawSprite(nullptr, r, world, {}, {c});
    }
}

}  // namespace

void PaintText(Renderer& renderer, const Font& font, const TextLayout& layout, const glm::mat4& world,
               const TextOutline& outline, float alpha) {
    const int outlinePx = static_cast<int>(std::lround(outline.width));
    if (outlinePx > 0 && outline.color.a > 0) {
        PaintPass(renderer, font, layout, world, outlinePx, outline.width, &outline.color, alpha);
    }
    PaintPass(renderer, font, layout, world, 0, 0, nullptr, alpha);
}

}  // namespace sr
