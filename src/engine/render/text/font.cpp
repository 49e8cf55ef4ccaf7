/*
 * Loads a font file into both HarfBuzz, which places glyphs, and FreeType, which draws them, and
 * hides the two behind Font::Impl. Glyph indices tie the halves together: Shape reports them and
 * Rasterize takes them. Both lock the font's mutex, since shaping refills the one buffer and
 * rasterising changes the face's size. Fonts searches the folders on first use and keeps what it
 * finds for the rest of the run.
 */
#include "engine/render/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <cstdlib>
#include <mutex>

#include <hb.h>

namespace sr {

namespace {

struct FontFile {
    const char* name;
    const char* file;
};
constexpr FontFile kTitle{"Roboto Slab Bold", "RobotoSlab-Bold.otf"};
constexpr FontFile kBody{"Open Sans Bold", "OpenSans-Bold.ttf"};

// Where the font packages put them, then where an installed game keeps its own copies.
const char* const kFolders[] = {
    "/usr/share/fonts/opentype/roboto/slab", "/usr/share/fonts/truetype/roboto/slab",
    "/usr/share/fonts/truetype/open-sans",   "/usr/share/fonts/opentype/open-sans",
    "/usr/local/share/sailrace-dash/fonts",
};

// Starts FreeType on the first call. If that throws, the static stays uninitialised and the next
// call tries again.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw FontError("the font rasteriser cannot start");
        return lib;
    }();
    return library;
}

std::shared_ptr<Font> Find(const FontFile& wanted) {
    std::vector<std::filesystem::path> folders;
    if (const char* env = std::getenv("SAILRACE_FONTS"); env != nullptr && *env != 0) folders.emplace_back(env);
    for (const char* f : kFolders) folders.emplace_back(f);
    std::string looked;
    for (const auto& folder : folders) {
        const auto path = folder / wanted.file;
        std::error_code error;
        // With an error_code a missing or forbidden folder gives false rather than an exception,
        // so the search goes on. The first match settles it: if Load throws, later folders are not
        // tried.
        if (std::filesystem::is_regular_file(path, error)) return Font::Load(path, wanted.name);
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    throw FontError(std::string("font ") + wanted.name + " (" + wanted.file + ") not found in " + looked);
}

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    float unitsPerEm = 1000;
    mutable std::mutex mutex;  // FreeType faces and HarfBuzz buffers are not shared between threads

    ~Impl() {
        if (buffer != nullptr) hb_buffer_destroy(buffer);
        if (shaper != nullptr) hb_font_destroy(shaper);
        if (face != nullptr) FT_Done_Face(face);
    }
};

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string name) {
    std::shared_ptr<Font> font(new Font());
    font->_name = std::move(name);
    font->_impl = std::make_unique<Impl>();
    Impl& impl = *font->_impl;
    if (FT_New_Face(Library(), file.string().c_str(), 0, &impl.face) != 0) {
        // Keeps ~Impl, which runs as the exception unwinds, from releasing a face that was never
        // opened.
        impl.face = nullptr;
        throw FontError("cannot read the font " + file.string());
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.string().c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, and the font below its own to the face, so the
    // local references are dropped at once and destroying the shaper releases the chain.
    hb_blob_destroy(blob);
    impl.shaper = hb_font_create(face);
    hb_face_destroy(face);
    impl.unitsPerEm = static_cast<float>(impl.face->units_per_EM > 0 ? impl.face->units_per_EM : 1000);
    impl.buffer = hb_buffer_create();
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(impl.shaper, &extents)) {
        font->_ascender = extents.ascender / impl.unitsPerEm;
        // The descender is negative below the baseline, so subtracting it adds its depth: 800,
        // -200 and a gap of 100 at 1000 units per em make 1.1. Without extents the class's
        // defaults stay.
        font->_lineHeight = (extents.ascender - extents.descender + extents.line_gap) / impl.unitsPerEm;
    }
    return font;
}

Font::~Font() = default;

void Font::Shape(std::string_view text, std::vector<ShapedGlyph>& out) const {
    std::lock_guard lock(_impl->mutex);
    hb_buffer_t* buffer = _impl->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    // Shaping needs a direction and a script, and these are guessed from the text itself.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_impl->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    const float k = 1.0f / _impl->unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, no longer a character. Positions are in
        // font units, the shaper's default scale, so k brings them to size 1.
        out.push_back({info[i].codepoint, pos[i].x_advance * k, pos[i].x_offset * k, pos[i].y_offset * k});
    }
}

// A size of zero or less, or a glyph that cannot be loaded or rendered, yields an empty bitmap
// rather than an exception.
GlyphBitmap Font::Rasterize(std::uint32_t glyphIndex, int pixelSize, int outline) const {
    std::lock_guard lock(_impl->mutex);
    GlyphBitmap result;
    FT_Face face = _impl->face;
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return result;
    // Unhinted outlines keep the proportions that shaping measured; embedded bitmaps are passed
    // over because the stroker needs an outline.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return result;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return result;
    if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(Library(), &stroker) == 0) {
            // The radius is in 1/64 pixel: an outline of 2 becomes 128.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // The outer border alone, filled: the glyph widened by the outline on every side.
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        result.width = static_cast<int>(bitmap.width);
        result.height = static_cast<int>(bitmap.rows);
        result.left = bitmapGlyph->left;
        result.top = bitmapGlyph->top;
        result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
        for (int row = 0; row < result.height; ++row) {
            // Source rows may be padded, so each is found by its pitch and only the width is
            // copied, leaving coverage tightly packed.
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::copy(src, src + result.width,
                      result.coverage.begin() + static_cast<std::ptrdiff_t>(row) * result.width);
        }
    }
    // The stroking and bitmap calls free the glyph they replace, so this one release covers
    // whichever is left.
    FT_Done_Glyph(glyph);
    return result;
}

const Font& Fonts::Title() {
    static const std::shared_ptr<Font> font = Find(kTitle);
    return *font;
}

const Font& Fonts::Body() {
    static const std::shared_ptr<Font> font = Find(kBody);
    return *font;
}

}  // namespace sr
