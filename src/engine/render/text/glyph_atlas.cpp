/*
 * Serves glyph images for text from a cache over large coverage textures. Get looks a glyph up; on
 * a miss it has the font rasterise it, asks PageWithRoom for a spot, uploads the pixels there and
 * stores the result. A change of GL context empties the cache first, since its textures belonged
 * to the old context.
 */
#include "engine/render/text/glyph_atlas.h"

#include <functional>
#include <string>

#include "engine/render/gl_context.h"
#include "engine/render/text/font.h"

namespace sr {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.font);
    h ^= std::hash<std::uint64_t>()((static_cast<std::uint64_t>(k.glyph) << 24) ^
                                    (static_cast<std::uint64_t>(k.size) << 8) ^ static_cast<std::uint64_t>(k.outline)) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _pages.clear();
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph. Width and height must
// be below the page size, because a new page is handed out without a check. The returned reference
// lasts only until another page is added.
GlyphAtlas::Page& GlyphAtlas::PageWithRoom(int width, int height, int& x, int& y) {
    for (Page& page : _pages) {
        if (page.shelfX + width > kPageSize) {
            page.shelfY += page.shelfHeight + kPadding;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + height <= kPageSize && page.shelfX + width <= kPageSize) {
            x = page.shelfX;
            y = page.shelfY;
            page.shelfX += width + kPadding;
            page.shelfHeight = std::max(page.shelfHeight, height);
            return page;
        }
    }
    _pages.push_back({Texture::Coverage("glyphs" + std::to_string(_pages.size()), kPageSize, kPageSize), 0, 0, 0});
    Page& page = _pages.back();
    x = 0;
    y = 0;
    page.shelfX = width + kPadding;
    page.shelfHeight = height;
    return page;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, std::uint32_t glyph, int pixelSize, int outline) {
    if (_context != GlContextGeneration()) {
        Clear();
        _context = GlContextGeneration();
    }
    const Key key{&font, glyph, pixelSize, outline};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
    const GlyphBitmap bitmap = font.Rasterize(glyph, pixelSize, outline);
    Glyph entry;
    if (bitmap.width > 0 && bitmap.height > 0 && bitmap.width < kPageSize && bitmap.height < kPageSize) {
        int x = 0, y = 0;
        Page& page = PageWithRoom(bitmap.width, bitmap.height, x, y);
        page.texture->ReplaceCoverage(bitmap.coverage, x, y, bitmap.width, bitmap.height);
        entry.texture = page.texture.get();
        const float s = 1.0f / kPageSize;
        entry.uv = {x * s, y * s, (x + bitmap.width) * s, (y + bitmap.height) * s};
        // The lower edge is top minus height: a top of 10 and a height of 12 reach 2 below the
        // baseline.
        entry.quad = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height),
                      static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    }
    // A glyph without pixels, such as a space, is stored too, with no texture, so it is rasterised
    // only once. Map entries do not move, so the reference holds until Clear.
    return _glyphs.emplace(key, entry).first->second;
}

}  // namespace sr
