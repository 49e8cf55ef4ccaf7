#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/sprite_mesh.h"
#include "engine/render/texture.h"

namespace sr {

class Font;

/// Glyphs rasterised on first use and packed into shared pages, so that all text of a frame draws from a few
/// textures. A glyph is kept per font, whole pixel size and outline width.
class GlyphAtlas {
public:
    struct Glyph {
        const Texture* texture = nullptr;
        UvRect uv;
        Rect quad;  // from the pen on the baseline, in pixels of its size, y up
    };

    static GlyphAtlas& Shared();
    const Glyph& Get(const Font& font, std::uint32_t glyph, int pixelSize, int outline);
    /// Forgets every glyph; pages made under a GL context that has gone away are useless.
    void Clear();

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    struct Key {
        const Font* font;
        std::uint32_t glyph;
        int size;
        int outline;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    Page& PageWithRoom(int width, int height, int& x, int& y);

    unsigned _context = 0;
    std::vector<Page> _pages;
    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
};

}  // namespace sr
