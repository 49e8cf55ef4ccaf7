#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace sr {

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How a label sets its text. `rich` reads simple tags: <color=#rrggbb> or <color=#rrggbbaa>, <size=N> and <s>
/// (struck out), each closed by </color>, </size>, </s>; anything else is shown as written.
struct TextStyle {
    const Font* font = nullptr;
    float size = 48;
    bool shrinkToFit = false;
    float minSize = 26;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    float lineSpacing = 1.0f;
    Color color = Color::White();
    bool rich = false;
    bool struckOut = false;
    /// Room added to every run of spaces, in the box's units, whatever the size: an outlined text needs it, or the
    /// outlines of two words meet across a narrow space and the words read as one. A text that would overflow its
    /// box with the gap is set without it.
    float wordGap = 0;
};

struct PlacedGlyph {
    std::uint32_t glyph = 0;
    Vec2 pen;  // on the baseline, in the box's coordinates (y up)
    float size = 0;
    Color color;
};

struct StrikeLine {
    Vec2 from;  // left end, at the line's middle
    float width = 0;
    float thickness = 0;
    Color color;
};

/// Text set in a box: glyphs with their pens, strike lines, the size chosen and the room used. The box runs from
/// (0, 0) at its bottom-left to its size at the top-right.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<StrikeLine> strikes;
    float size = 0;
    int lines = 0;
    Vec2 extent;       // width of the widest line, height of all lines
    bool fits = true;  // false when even the smallest allowed size overflows the box
};

/// Sets `text` (UTF-8) into a box of `box` units, wrapping at spaces and, with shrinkToFit, taking the largest
/// whole size between minSize and size that fits. Reuses `out`'s storage. Needs no graphics.
void LayOutText(std::string_view text, const TextStyle& style, Vec2 box, TextLayout& out);

}  // namespace sr
