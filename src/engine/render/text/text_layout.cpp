/*
 * Lays text out in a box. ParseRuns splits it at markup tags into styled runs, ShapePieces cuts
 * the runs into words, spaces and breaks shaped for size 1, and Flow gathers the pieces into
 * lines. While LayOutText looks for a size that fits it repeats only Flow, since size-1 measures
 * just need scaling; then it places glyphs and strikes with y up from the box's bottom. The
 * working buffers are kept per thread and refilled by each call.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/text/font.h"

namespace sr {

namespace {

constexpr float kStrikeHeight = 0.3f;       // above the baseline, of the size
constexpr float kStrikeThickness = 0.075f;  // of the size
constexpr float kFitSlack = 0.01f;          // rounding room when comparing widths

// A stretch of text in one style. It points into the caller's text, so it is valid only during the
// layout call.
struct Run {
    std::string_view text;
    Color color;
    float scale = 1;  // of the style's size
    bool strike = false;
};

// A word, a stretch of spaces or a line break, shaped once for size 1.
struct Piece {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    bool glued = false;  // no line break allowed before it (a word split by a tag)
    std::size_t firstGlyph = 0, endGlyph = 0;
    float width = 0;  // at size 1, scale applied
    Color color;
    float scale = 1;
    bool strike = false;
};

// Accepts # with six or eight hex digits and nothing else. The last two of eight are the opacity,
// so #ff000080 gives red at 128 / 255.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    if (error != std::errc{} || end != v.data() + v.size()) return std::nullopt;
    if (v.size() == 7) return Color::Hex(value);
    return Color::Hex(value >> 8, (value & 0xff) / 255.0f);
}

// Tags nest: an opening tag pushes a colour or size or counts a strike, and a closing tag undoes
// the latest of its kind. The style's own colour and size are never popped. A tag that is unknown,
// malformed or closes nothing stays in the text as written.
void ParseRuns(std::string_view text, const TextStyle& style, std::vector<Run>& runs) {
    runs.clear();
    if (!style.rich) {
        runs.push_back({text, style.color, 1, style.struckOut});
        return;
    }
    std::vector<Color> colors{style.color};
    std::vector<float> scales{1};
    int strikes = style.struckOut ? 1 : 0;
    std::size_t start = 0, i = 0;
    auto emit = [&](std::size_t end) {
        // Uses the style on top of the stacks, so it must run before a tag changes them. Adjacent
        // tags leave an empty stretch between them, which is skipped.
        if (end > start) runs.push_back({text.substr(start, end - start), colors.back(), scales.back(), strikes > 0});
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i);
        // Without a closing bracket the rest is plain text.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6))) {
                emit(i);
                colors.push_back(*c);
            } else {
                known = false;
            }
        } else if (tag.starts_with("size=")) {
            float value = 0;
            const auto v = tag.substr(5);
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
            if (error == std::errc{} && end == v.data() + v.size() && value > 0) {
                emit(i);
                // The tag names a size in the style's own units, kept as a ratio so that shrinking
                // the text scales it too: 30 in a style of 20 is 1.5.
                scales.push_back(value / style.size);
            } else {
                known = false;
            }
        } else if (tag == "s") {
            emit(i);
            ++strikes;
        } else if (tag == "/color" && colors.size() > 1) {
            emit(i);
            colors.pop_back();
        } else if (tag == "/size" && scales.size() > 1) {
            emit(i);
            scales.pop_back();
        } else if (tag == "/s" && strikes > 0) {
            emit(i);
            --strikes;
        } else {
            known = false;
        }
        if (known) {
            start = close + 1;
            i = close + 1;
        } else {
            // Steps past the bracket alone, leaving start where it was, so the text is kept and a
            // real tag further on is still found.
            ++i;
        }
    }
    start = std::min(start, text.size());
    emit(text.size());
}

struct Shaped {
    std::vector<Run> runs;
    std::vector<Piece> pieces;
    std::vector<ShapedGlyph> glyphs;
};

void ShapePieces(const Font& font, Shaped& s) {
    s.pieces.clear();
    s.glyphs.clear();
    bool lastWasWord = false;
    for (const Run& run : s.runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            Piece piece;
            piece.color = run.color;
            piece.scale = run.scale;
            piece.strike = run.strike;
            const char c = run.text[i];
            std::size_t end = i + 1;
            if (c == '\n') {
                piece.kind = Piece::Kind::Break;
            } else if (c == ' ') {
                piece.kind = Piece::Kind::Space;
                while (end < run.text.size() && run.text[end] == ' ') ++end;
            } else {
                while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
                // A word that opens a run straight after another run's word is the same word split
                // by a tag, such as one with only its first half coloured.
                piece.glued = lastWasWord && i == 0;
            }
            if (piece.kind != Piece::Kind::Break) {
                // Indices rather than pointers, because the glyph vector grows as later pieces are
                // shaped.
                piece.firstGlyph = s.glyphs.size();
                font.Shape(run.text.substr(i, end - i), s.glyphs);
                piece.endGlyph = s.glyphs.size();
                for (std::size_t g = piece.firstGlyph; g < piece.endGlyph; ++g) piece.width += s.glyphs[g].advance;
                piece.width *= run.scale;
            }
            lastWasWord = piece.kind == Piece::Kind::Word;
            s.pieces.push_back(piece);
            i = end;
        }
    }
}

struct Line {
    std::size_t firstPiece = 0, endPiece = 0;
    float width = 0;  // at size 1, trailing spaces left out
    float scale = 1;  // the largest in the line
};

// Breaks the pieces into lines for a box `width` wide at size 1 (0 or less: no wrapping); `gap` is the word gap
// at size 1.
void Flow(const Shaped& s, float width, bool wrap, float gap, std::vector<Line>& lines) {
    lines.clear();
    Line line;
    float running = 0;  // including trailing spaces
    bool any = false;
    auto finish = [&](std::size_t end) {
        line.endPiece = end;
        lines.push_back(line);
        line = Line{end, end, 0, 1};
        running = 0;
        any = false;
    };
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
        const Piece& p = s.pieces[i];
        if (p.kind == Piece::Kind::Break) {
            finish(i);
            // The break itself belongs to no line, so text that ends in one gets an empty last
            // line.
            line.firstPiece = line.endPiece = i + 1;
            continue;
        }
        if (p.kind == Piece::Kind::Word) {
            // Glued parts of one word move together: measure up to the next break chance.
            float word = p.width;
            for (std::size_t j = i + 1; j < s.pieces.size() && s.pieces[j].glued; ++j) word += s.pieces[j].width;
            // Requiring a word already on the line lets one that is too wide for the box stay and
            // overflow, instead of leaving an empty line before it.
            if (wrap && any && !p.glued && running + word > width * (1 + kFitSlack)) {
                // Spaces at the end of the line are dropped with the break.
                finish(i);
            }
            running += p.width;
            // Set only at words, so it leaves out trailing spaces while running counts them.
            line.width = running;
            any = true;
        } else {
            running += p.width + gap;
        }
        // Each line starts from 1, so smaller sizes in tags never make it lower than a line at the
        // style's size.
        line.scale = std::max(line.scale, p.scale);
    }
    finish(s.pieces.size());
}

float WidestLine(const std::vector<Line>& lines) {
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return widest;
}

float TotalHeight(const std::vector<Line>& lines, const Font& font, float lineSpacing) {
    float height = 0;
    for (const Line& l : lines) height += font.LineHeight() * l.scale * lineSpacing;
    return height;
}

}  // namespace

void LayOutText(std::string_view text, const TextStyle& style, Vec2 box, TextLayout& out) {
    out.glyphs.clear();
    out.strikes.clear();
    out.lines = 0;
    out.extent = {};
    out.fits = true;
    out.size = style.size;
    if (style.font == nullptr || text.empty()) return;
    const Font& font = *style.font;
    // Reused between calls to save allocations. The nested call below overwrites both, so nothing
    // may read them after it.
    thread_local Shaped shaped;
    thread_local std::vector<Line> lines;
    ParseRuns(text, style, shaped.runs);
    ShapePieces(font, shaped);

    // Refills lines for the tested size as well as judging it. Wrapping is done at size 1: a box
    // 300 wide at size 20 leaves 15.
    auto fitsAt = [&](float size) {
        Flow(shaped, box.x / size, style.wrap, style.wordGap / size, lines);
        return WidestLine(lines) * size <= box.x * (1 + kFitSlack) &&
               TotalHeight(lines, font, style.lineSpacing) * size <= box.y * (1 + kFitSlack);
    };
    float size = style.size;
    if (style.shrinkToFit && !fitsAt(size)) {
        // Whole sizes only, so that glyphs rasterised at one size are shared by every label that lands on it.
        int low = static_cast<int>(std::ceil(std::min(style.minSize, style.size)));
        // A binary search, which counts on smaller sizes fitting whenever a larger one does. With
        // a style size of 24 and a minimum of 12 it covers 12 to 23 and tries 17 first. If nothing
        // fits, the minimum stays.
        int high = static_cast<int>(std::floor(style.size)) - 1;
        int best = low;
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (fitsAt(static_cast<float>(mid))) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // Needed even after the search, whose last probe may have left lines broken for another size.
    out.fits = fitsAt(size);
    if (!out.fits && style.wordGap > 0) {
        // The gap gives way before the text overflows: words that touch read better than words cut off.
        TextStyle tight = style;
        // With no gap left the nested call cannot recurse again. It starts over from the style's
        // full size, so the result may differ from the one found here.
        tight.wordGap = 0;
        LayOutText(text, tight, box, out);
        return;
    }
    out.size = size;
    out.lines = static_cast<int>(lines.size());
    const float totalHeight = TotalHeight(lines, font, style.lineSpacing) * size;
    out.extent = {WidestLine(lines) * size, totalHeight};

    float top = box.y;
    // Text higher than the box sticks out equally at both ends: a height of 120 in a box of 100
    // starts at 110 and ends at -10.
    if (style.verticalAlign == TextVerticalAlign::Middle) top = (box.y + totalHeight) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top = totalHeight;
    float lineTop = top;
    for (const Line& line : lines) {
        // At size 20 with a line height of 1.2, spacing of 1.5 and ascender of 0.8, the line takes
        // 36, of which 12 is extra, so the baseline lies 6 + 16 = 22 below its top.
        const float lineHeight = font.LineHeight() * line.scale * style.lineSpacing * size;
        // The extra height of a spaced line goes evenly above and below the glyphs.
        const float baseline =
            lineTop - (lineHeight - font.LineHeight() * line.scale * size) * 0.5f - font.Ascender() * line.scale * size;
        const float width = line.width * size;
        float x = 0;
        if (style.align == TextAlign::Center) x = (box.x - width) * 0.5f;
        if (style.align == TextAlign::Right) x = box.x - width;
        // Spaces after the last word are the break itself: not drawn, not struck out.
        std::size_t end = line.endPiece;
        while (end > line.firstPiece && shaped.pieces[end - 1].kind != Piece::Kind::Word) --end;
        for (std::size_t i = line.firstPiece; i < end; ++i) {
            const Piece& p = shaped.pieces[i];
            const float pieceSize = size * p.scale;
            const float startX = x;
            for (std::size_t g = p.firstGlyph; g < p.endGlyph; ++g) {
                const ShapedGlyph& sg = shaped.glyphs[g];
                if (p.kind == Piece::Kind::Word) {
                    out.glyphs.push_back({sg.glyph,
                                          {x + sg.xOffset * pieceSize, baseline + sg.yOffset * pieceSize},
                                          pieceSize,
                                          p.color});
                }
                x += sg.advance * pieceSize;
            }
            // Added once per stretch of spaces, not per space, to match the widths Flow measured,
            // and before the strike so that a struck phrase has no hole at the gap.
            if (p.kind == Piece::Kind::Space) x += style.wordGap;
            if (p.strike && x > startX) {
                out.strikes.push_back({{startX, baseline + kStrikeHeight * pieceSize},
                                       x - startX,
                                       kStrikeThickness * pieceSize,
                                       p.color});
            }
        }
        lineTop -= lineHeight;
    }
}

}  // namespace sr
