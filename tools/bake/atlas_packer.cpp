/*
 * Packs the sprites named in JSON lists into PNG pages and writes a metadata file that tells where
 * each sprite lies. PackAtlas first stamps its inputs and returns early if nothing changed;
 * otherwise ReadPieces loads and checks the pictures, PackPages gives each a page and position,
 * and Blit draws them page by page. Pieces stay in one vector sorted by name, and the packer
 * refers to them by index, so the vector must not be reordered after reading. Faults in the input
 * are thrown as BakeError.
 */
#include "atlas_packer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include <cairo.h>
#include <nlohmann/json.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include "bake_error.h"
#include "content_stamp.h"

namespace bake {

namespace {

constexpr int kPageSize = 2048;
// Each sprite's edge pixels are repeated this far outwards, so filtering at a sprite's edge never reads a
// neighbour, and the gap between sprites is twice this.
constexpr int kExtrude = 2;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct Piece {
    std::string name;
    std::string source;
    Surface pixels{nullptr, &cairo_surface_destroy};
    nlohmann::json pivot;
    nlohmann::json borders;
    // -1 until PackPages has placed the piece. The position is that of the picture's own top left
    // pixel, inside its repeated border.
    int page = -1;
    int x = 0, y = 0;
};

std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Coordinates outside the picture are moved to the nearest edge pixel; this is what repeats
    // the edges in Blit. In a picture 10 wide, x = -2 reads column 0 and x = 11 reads column 9.
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    // Rows are found by the stride, since cairo may pad a row beyond its pixels.
    const auto* row = cairo_image_surface_get_data(s) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(s);
    std::uint32_t value;
    std::memcpy(&value, row + std::ptrdiff_t{x} * 4, 4);
    return value;
}

void Blit(cairo_surface_t* page, const Piece& piece) {
    // cairo requires a flush before its pixels are touched directly and a dirty mark afterwards,
    // or it may work with stale contents.
    cairo_surface_flush(page);
    unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    const int w = cairo_image_surface_get_width(piece.pixels.get());
    const int h = cairo_image_surface_get_height(piece.pixels.get());
    // Runs over the border as well: a picture 10 wide writes 14 columns. PackPages reserved that
    // room, so the writes stay on the page.
    for (int y = -kExtrude; y < h + kExtrude; ++y) {
        for (int x = -kExtrude; x < w + kExtrude; ++x) {
            const std::uint32_t value = PixelAt(piece.pixels.get(), x, y);
            std::memcpy(data + std::ptrdiff_t{piece.y + y} * stride + std::ptrdiff_t{piece.x + x} * 4, &value, 4);
        }
    }
    cairo_surface_mark_dirty(page);
}

std::vector<Piece> ReadPieces(const std::vector<std::filesystem::path>& manifests) {
    std::vector<Piece> pieces;
    // Spans all the lists, so a name used in two of them is caught too; sprites are told apart by
    // name alone in the metadata.
    std::map<std::string, std::string> sourceOf;
    for (const auto& manifest : manifests) {
        std::ifstream in(manifest);
        if (!in) throw BakeError(manifest.string(), "cannot read the sprite list");
        nlohmann::json list;
        try {
            list = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            throw BakeError(manifest.string(), e.what());
        }
        for (const auto& entry : list) {
            Piece piece;
            piece.name = entry.at("name").get<std::string>();
            piece.source = entry.at("source").get<std::string>();
            piece.pivot = entry.at("pivot");
            piece.borders = entry.at("borders");
            // emplace leaves an existing entry alone, so on a clash `it` still names the first
            // source.
            auto [it, fresh] = sourceOf.emplace(piece.name, piece.source);
            if (!fresh) {
                throw BakeError(piece.source, "sprite \"" + piece.name + "\" is also made by " + it->second);
            }
            const auto png = manifest.parent_path() / entry.at("png").get<std::string>();
            piece.pixels.reset(cairo_image_surface_create_from_png(png.c_str()));
            // On failure cairo returns a surface in an error state rather than null, so the status
            // has to be asked.
            if (cairo_surface_status(piece.pixels.get()) != CAIRO_STATUS_SUCCESS) {
                throw BakeError(piece.source, "cannot read its picture " + png.string());
            }
            const int w = cairo_image_surface_get_width(piece.pixels.get());
            const int h = cairo_image_surface_get_height(piece.pixels.get());
            // With 2 pixels on either side, 2044 is the largest side that fits. PackPages relies
            // on this: a larger piece would never be packed and its loop would not end.
            if (w + 2 * kExtrude > kPageSize || h + 2 * kExtrude > kPageSize) {
                throw BakeError(piece.source, "\"" + piece.name + "\" is larger than an atlas page (" +
                                                  std::to_string(kPageSize) + " pixels)");
            }
            pieces.push_back(std::move(piece));
        }
    }
    // Sorted by name, so the same sources always give the same pages whatever order the build lists them in.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.name < b.name; });
    return pieces;
}

// The level of a picture named "<stem>_<n>", or 0 for a name without one.
int LevelOf(const std::string& name) {
    // "ship_12" gives 12, while "ship", "ship_" and "ship_2a" give 0.
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == name.size()) return 0;
    int level = 0;
    for (std::size_t i = underscore + 1; i < name.size(); ++i) {
        // The bound is tested before the next digit is added, so the number cannot overflow: 1000
        // may still grow to 10009, but a further digit makes the result 0.
        if (name[i] < '0' || name[i] > '9' || level > 1000) return 0;
        level = level * 10 + (name[i] - '0');
    }
    return level;
}

// Packs the pieces listed in `waiting` into pages from `page` on; returns the page after the last one used.
int PackPages(std::vector<Piece>& pieces, std::vector<std::size_t> waiting, int page) {
    // Each round fills one empty page and carries over what did not fit. At least one piece fits
    // an empty page, so the list shrinks every time.
    while (!waiting.empty()) {
        // As many nodes as the page is wide, which lets stb_rect_pack work without rounding
        // widths. The context keeps a pointer to them, so they must live through the packing.
        std::vector<stbrp_node> nodes(kPageSize);
        stbrp_context context;
        stbrp_init_target(&context, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects;
        for (std::size_t index : waiting) {
            stbrp_rect r{};
            // The id leads back to the piece: from the second page on, a rectangle's place in the
            // list no longer matches its index in `pieces`.
            r.id = static_cast<int>(index);
            r.w = cairo_image_surface_get_width(pieces[index].pixels.get()) + 2 * kExtrude;
            r.h = cairo_image_surface_get_height(pieces[index].pixels.get()) + 2 * kExtrude;
            rects.push_back(r);
        }
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
        std::vector<std::size_t> left;
        for (const auto& r : rects) {
            if (r.was_packed) {
                auto& piece = pieces[r.id];
                piece.page = page;
                // Steps over the border. Of two neighbours 10 wide, rectangles at 0 and 14 put the
                // pictures at 2 and 16, so columns 12 to 15 are the gap of 4.
                piece.x = r.x + kExtrude;
                piece.y = r.y + kExtrude;
            } else {
                left.push_back(static_cast<std::size_t>(r.id));
            }
        }
        waiting = std::move(left);
        ++page;
    }
    return page;
}

int PackPages(std::vector<Piece>& pieces, Paging paging) {
    // The map is ordered, so lower levels get the earlier pages. Without level paging all pieces
    // fall into group 0.
    std::map<int, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        groups[paging == Paging::ByLevel ? LevelOf(pieces[i].name) : 0].push_back(i);
    int page = 0;
    // Each group starts on the page after the previous group's last, so no page mixes two levels,
    // even if the last one is nearly empty.
    for (auto& [level, members] : groups) page = PackPages(pieces, std::move(members), page);
    return page;
}

}  // namespace

void PackAtlas(const std::string& name, const std::filesystem::path& folder,
               const std::vector<std::filesystem::path>& manifests, Paging paging) {
    const auto metadata = folder / (name + ".atlas.json");
    ContentStamp stamp;
    stamp.Add("atlas");
    stamp.Add(name);
    // The paging changes the result with the same pictures, so it has to change the stamp as well.
    if (paging == Paging::ByLevel) stamp.Add("level pages");
    for (const auto& manifest : manifests) {
        stamp.AddFile(manifest);
        std::ifstream in(manifest);
        // Parsing without exceptions here: a broken list yields no object entries, and ReadPieces
        // parses it again and reports the fault.
        for (const auto& entry : nlohmann::json::parse(in, nullptr, false)) {
            if (entry.is_object() && entry.contains("png"))
                stamp.AddFile(manifest.parent_path() / entry["png"].get<std::string>());
        }
    }
    const auto stampFile = folder / (name + ".atlas.stamp");
    // Before this point nothing has been written, so an unchanged atlas keeps its files untouched.
    if (stamp.Matches(stampFile, {metadata})) return;

    std::vector<Piece> pieces = ReadPieces(manifests);
    const int pageCount = PackPages(pieces, paging);
    std::filesystem::create_directories(folder);

    nlohmann::json doc;
    doc["pages"] = nlohmann::json::array();
    for (int page = 0; page < pageCount; ++page) {
        // A page is only as tall as its sprites need.
        int height = 1;
        // A piece 30 high at y = 2 needs 34 rows: its offset, its height and the border below.
        for (const auto& piece : pieces) {
            if (piece.page == page)
                height = std::max(height, piece.y + cairo_image_surface_get_height(piece.pixels.get()) + kExtrude);
        }
        // A new cairo image surface starts out fully transparent, so the space between sprites
        // needs no clearing.
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageSize, height), &cairo_surface_destroy);
        for (const auto& piece : pieces) {
            if (piece.page == page) Blit(surface.get(), piece);
        }
        const std::string file = name + "_" + std::to_string(page) + ".png";
        // Written under another name and renamed when complete, so a failed write never leaves
        // half a page under the final name.
        const auto temp = folder / (file + ".tmp");
        if (cairo_surface_write_to_png(surface.get(), temp.c_str()) != CAIRO_STATUS_SUCCESS) {
            throw BakeError(metadata.string(), "cannot write " + file);
        }
        std::filesystem::rename(temp, folder / file);
        doc["pages"].push_back(file);
    }
    // Pages of an earlier, larger bake would otherwise be shipped beside the new ones.
    for (int stale = pageCount; std::filesystem::remove(folder / (name + "_" + std::to_string(stale) + ".png"));)
        ++stale;
    if (paging == Paging::ByLevel) doc["pagesOnDemand"] = true;
    doc["sprites"] = nlohmann::json::array();
    for (const auto& piece : pieces) {
        // The rectangle covers the picture without its repeated border, in page pixels from the
        // top left.
        doc["sprites"].push_back({{"name", piece.name},
                                  {"page", piece.page},
                                  {"rect",
                                   {piece.x, piece.y, cairo_image_surface_get_width(piece.pixels.get()),
                                    cairo_image_surface_get_height(piece.pixels.get())}},
                                  {"pivot", piece.pivot},
                                  {"borders", piece.borders}});
    }
    // Replaced after all its pages are in place, so the metadata does not name a page that has yet
    // to be written.
    const auto temp = metadata.string() + ".tmp";
    std::ofstream(temp, std::ios::trunc) << doc.dump(1) << "\n";
    std::filesystem::rename(temp, metadata);
    // Stored last: a bake that stops earlier leaves no stamp for the new inputs, and the next run
    // bakes again.
    stamp.Store(stampFile);
}

}  // namespace bake
