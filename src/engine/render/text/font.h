#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

/// A font file that is missing or unreadable, with a one-line reason.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A glyph placed by shaping, measured for a font size of 1 (multiply by the size in pixels).
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;
};

/// A glyph's coverage at one pixel size, rows from the top. `left` and `top` place its top-left corner from the
/// pen on the baseline (y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// One typeface: shapes UTF-8 text into glyphs (ligatures, kerning, Cyrillic) and rasterises glyphs, plain or
/// widened by an outline. Shaping needs no graphics, so text can be measured in tests.
class Font {
public:
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Metrics for a size of 1: ascender above the baseline, and line height.
    [[nodiscard]] float Ascender() const { return _ascender; }
    [[nodiscard]] float LineHeight() const { return _lineHeight; }

    /// Appends the glyphs of `text` to `out`.
    void Shape(std::string_view text, std::vector<ShapedGlyph>& out) const;
    [[nodiscard]] GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize, int outline) const;

private:
    struct Impl;
    Font() = default;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    float _ascender = 0.8f, _lineHeight = 1.2f;
};

/// The game's two typefaces, found on first use along a list of folders (a folder named in SAILRACE_FONTS
/// first). Throws a FontError naming the font and where it looked when one is missing.
class Fonts {
public:
    /// Roboto Slab Bold: titles and numbers.
    static const Font& Title();
    /// Open Sans Bold: running text.
    static const Font& Body();
};

}  // namespace sr
