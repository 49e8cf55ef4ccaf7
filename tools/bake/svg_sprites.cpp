/*
 * Draws an SVG into one or more PNG files and lists them in a JSON manifest. Attributes of the
 * root svg element decide how many: levels and moods multiply into variants, each a name suffix
 * and a stylesheet, and each variant is parsed afresh and drawn either whole or once per listed
 * element id. The pivot and slice borders are read once and repeated for each picture. The PNGs
 * are written first, then the manifest, then the stamp, so a bake that fails part way leaves no
 * new stamp and runs again.
 */
#include "svg_sprites.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

#include "bake_error.h"
#include "content_stamp.h"

namespace bake {

namespace {

struct Variant {
    std::string suffix;
    std::string stylesheet;  // hides the groups that this variant leaves out
};

// Defaults hold for attributes the root lacks: a centred pivot, no borders, levels 0 for a picture
// without levels, and empty sprites for drawing the whole document.
struct RootAttributes {
    double pivotX = 0.5, pivotY = 0.5;
    double sliceTop = 0, sliceRight = 0, sliceBottom = 0, sliceLeft = 0;
    int levels = 0;
    std::vector<std::string> moods;
    std::vector<std::string> sprites;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::vector<double> Numbers(const std::string& file, const std::string& attribute, const std::string& text) {
    std::vector<double> numbers;
    for (const auto& word : Words(text)) {
        try {
            std::size_t used = 0;
            numbers.push_back(std::stod(word, &used));
            // stod stops at the first character it can't use: "12px" gives 12 with used at 2 of 4,
            // and is refused. The catch below turns this throw, and stod's own, into one message.
            if (used != word.size()) throw std::invalid_argument(word);
        } catch (const std::exception&) {
            throw BakeError(
                file, std::string(attribute).append(" holds \"").append(word).append("\", which is not a number"));
        }
    }
    return numbers;
}

// Works on the text rather than a parsed tree, and looks only inside the first svg start tag, so a
// data- attribute on an inner element has no effect.
RootAttributes ReadRoot(const std::string& file, const std::string& text) {
    static const std::regex rootTag(R"(<svg\b[^>]*>)");
    std::smatch tag;
    if (!std::regex_search(text, tag, rootTag)) throw BakeError(file, "no <svg> element");
    const std::string root = tag.str();
    auto attribute = [&](const char* name) -> std::optional<std::string> {
        // The leading whitespace keeps a name from matching the end of a longer one; only
        // double-quoted values are found.
        const std::regex pattern(std::string(R"(\s)") + name + R"re(\s*=\s*"([^"]*)")re");
        std::smatch m;
        if (std::regex_search(root, m, pattern)) return m[1].str();
        return std::nullopt;
    };

    RootAttributes result;
    if (auto pivot = attribute("data-pivot")) {
        auto p = Numbers(file, "data-pivot", *pivot);
        if (p.size() != 2) throw BakeError(file, "data-pivot needs two numbers, x and y");
        result.pivotX = p[0];
        result.pivotY = p[1];
    }
    if (auto slice = attribute("data-slice")) {
        auto s = Numbers(file, "data-slice", *slice);
        // Short forms expand as in CSS: "4 8" becomes 4, 8, 4, 8, so top and bottom are 4, right
        // and left 8.
        if (s.size() == 1) s = {s[0], s[0], s[0], s[0]};
        if (s.size() == 2) s = {s[0], s[1], s[0], s[1]};
        if (s.size() != 4) throw BakeError(file, "data-slice needs 1, 2 or 4 numbers (top right bottom left)");
        result.sliceTop = s[0];
        result.sliceRight = s[1];
        result.sliceBottom = s[2];
        result.sliceLeft = s[3];
    }
    if (auto levels = attribute("data-levels")) {
        auto l = Numbers(file, "data-levels", *levels);
        if (l.size() != 1 || l[0] < 1 || l[0] != std::floor(l[0]))
            throw BakeError(file, "data-levels needs one whole number of levels");
        result.levels = static_cast<int>(l[0]);
    }
    if (auto moods = attribute("data-moods")) result.moods = Words(*moods);
    if (auto sprites = attribute("data-sprites")) result.sprites = Words(*sprites);
    return result;
}

// Builds the level variants first, then crosses them with the moods: 2 levels and the moods calm
// and wild give _1_calm, _1_wild, _2_calm and _2_wild. With neither, one variant with an empty
// suffix and stylesheet remains, so the caller's loop still runs once.
std::vector<Variant> VariantsOf(const RootAttributes& root) {
    std::vector<Variant> levels{{"", ""}};
    if (root.levels > 0) {
        levels.clear();
        for (int level = 1; level <= root.levels; ++level) {
            std::string css;
            // Levels add up: of 3, level 1 hides .level-2 and .level-3, level 2 hides .level-3,
            // and level 3 hides nothing.
            for (int hidden = level + 1; hidden <= root.levels; ++hidden) {
                css += ".level-" + std::to_string(hidden) + "{display:none}";
            }
            levels.push_back({"_" + std::to_string(level), css});
        }
    }
    if (root.moods.empty()) return levels;
    std::vector<Variant> result;
    for (const auto& level : levels) {
        for (const auto& mood : root.moods) {
            std::string css = level.stylesheet;
            for (const auto& other : root.moods) {
                // Only the other moods are hidden, so a group without a mood class shows in each
                // of them.
                if (other != mood) css += ".mood-" + other + "{display:none}";
            }
            result.push_back({level.suffix + "_" + mood, css});
        }
    }
    return result;
}

using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The stylesheet is set on the handle, so each variant gets a handle of its own.
Handle Parse(const std::string& file, const std::string& text, const std::string& stylesheet) {
    GError* error = nullptr;
    RsvgHandle* raw = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!raw) {
        std::string message = error ? error->message : "unreadable SVG";
        if (error) g_error_free(error);
        throw BakeError(file, message);
    }
    Handle handle(raw, &g_object_unref);
    if (!stylesheet.empty() &&
        !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(stylesheet.data()), stylesheet.size(),
                                    &error)) {
        std::string message = error ? error->message : "stylesheet rejected";
        if (error) g_error_free(error);
        throw BakeError(file, message);
    }
    return handle;
}

void WritePng(const std::string& file, cairo_surface_t* surface, const std::filesystem::path& png) {
    // Written under a temporary name and then renamed, so a failed write leaves any earlier PNG
    // whole.
    const auto temp = png.string() + ".tmp";
    if (cairo_surface_write_to_png(surface, temp.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw BakeError(file, "cannot write " + png.string());
    }
    std::filesystem::rename(temp, png);
}

void RenderWhole(const std::string& file, RsvgHandle* handle, const std::filesystem::path& png) {
    gdouble width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 || height < 1) {
        throw BakeError(file, "the <svg> element needs a width and a height in pixels");
    }
    // Rounded up so that a fractional size loses no edge: 63.2 wide gives 64 pixels, while the
    // viewport keeps 63.2 and the drawing its scale.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)),
                                               static_cast<int>(std::ceil(height))),
                    &cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    RsvgRectangle viewport{0, 0, width, height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &error)) {
        std::string message = error ? error->message : "cannot draw the picture";
        if (error) g_error_free(error);
        throw BakeError(file, message);
    }
    WritePng(file, surface.get(), png);
}

void RenderElement(const std::string& file, RsvgHandle* handle, const std::string& id,
                   const std::filesystem::path& png) {
    const std::string ref = "#" + id;
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    if (!rsvg_handle_has_sub(handle, ref.c_str()))
        throw BakeError(file, "data-sprites names \"" + id + "\", which the file lacks");
    if (!rsvg_handle_get_geometry_for_layer(handle, ref.c_str(), nullptr, &ink, &logical, &error)) {
        std::string message = error ? error->message : "cannot measure " + id;
        if (error) g_error_free(error);
        throw BakeError(file, message);
    }
    // Grown outward to whole pixels: ink from 10.4 with width 20.3 ends at 30.7, so x0 is 10, the
    // right edge 31 and w 21.
    const double x0 = std::floor(ink.x), y0 = std::floor(ink.y);
    const int w = static_cast<int>(std::ceil(ink.x + ink.width) - x0);
    const int h = static_cast<int>(std::ceil(ink.y + ink.height) - y0);
    if (w < 1 || h < 1) throw BakeError(file, "\"" + id + "\" draws nothing");
    gdouble docW = 0, docH = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &docW, &docH);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    // The document keeps its full size and is shifted by the crop corner: with x0 at 10, ink at
    // 10.4 lands at 0.4, so the element keeps its place within a pixel.
    RsvgRectangle viewport{-x0, -y0, docW, docH};
    if (!rsvg_handle_render_layer(handle, cr.get(), ref.c_str(), &viewport, &error)) {
        std::string message = error ? error->message : "cannot draw " + id;
        if (error) g_error_free(error);
        throw BakeError(file, message);
    }
    WritePng(file, surface.get(), png);
}

}  // namespace

void BakeSvgSprites(const std::filesystem::path& source, const std::filesystem::path& manifest) {
    const std::string file = source.string();
    ContentStamp stamp;
    stamp.Add("sprites");
    stamp.AddFile(source);
    const auto stampFile = manifest.string() + ".stamp";
    if (stamp.Matches(stampFile, {manifest})) return;

    std::ifstream in(source, std::ios::binary);
    if (!in) throw BakeError(file, "cannot read the file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const RootAttributes root = ReadRoot(file, text);
    const std::string stem = source.stem().string();
    const auto folder = manifest.parent_path();
    std::filesystem::create_directories(folder);

    nlohmann::json pieces = nlohmann::json::array();
    // Borders go out as left, bottom, right, top, the order the atlas uses, while the slice is
    // read as top, right, bottom, left: "1 2 3 4" is written as 4, 3, 2, 1.
    auto addPiece = [&](const std::string& name, const std::filesystem::path& png) {
        pieces.push_back({{"name", name},
                          {"png", png.filename().string()},
                          {"source", file},
                          {"pivot", {root.pivotX, root.pivotY}},
                          {"borders", {root.sliceLeft, root.sliceBottom, root.sliceRight, root.sliceTop}}});
    };
    for (const auto& variant : VariantsOf(root)) {
        Handle handle = Parse(file, text, variant.stylesheet);
        if (root.sprites.empty()) {
            const std::string name = stem + variant.suffix;
            const auto png = folder / (name + ".png");
            RenderWhole(file, handle.get(), png);
            addPiece(name, png);
        } else {
            for (const auto& id : root.sprites) {
                // Named by id alone, without the file's stem, so ids must differ among all sources
                // packed into one atlas.
                const std::string name = id + variant.suffix;
                const auto png = folder / (name + ".png");
                RenderElement(file, handle.get(), id, png);
                addPiece(name, png);
            }
        }
    }
    const auto temp = manifest.string() + ".tmp";
    // The unnamed stream closes at the end of this statement, so the text is flushed before the
    // rename.
    std::ofstream(temp, std::ios::trunc) << pieces.dump(1) << "\n";
    std::filesystem::rename(temp, manifest);
    stamp.Store(stampFile);
}

}  // namespace bake
