// sailrace-room-sheet ART_FOLDER OUT_FOLDER
//
// Writes one contact sheet per level, level_1.png to level_5.png: a row per room (each "room_*" folder but the
// common one, by name) with its walls and then its pieces in file order, each fitted into a cell of its own. Rooms
// that repeat one another, or pieces that differ only in colour, stand out when the rows are read side by side.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace {

namespace fs = std::filesystem;

// Sets both how many sheets main writes and the highest layer number that LevelStyle can hide.
constexpr int kLevels = 5;
// Lengths are in pixels of the written PNG. The label column is added once per row, before the
// first cell.
constexpr double kCellWidth = 200;
constexpr double kCellHeight = 170;
constexpr double kLabelWidth = 230;
constexpr double kPad = 8;
constexpr double kLabelSize = 15;

struct Room {
    std::string name;
    std::vector<fs::path> files;  // the walls first, then the pieces
};

// Directory iteration has no defined order, so files and rooms are both sorted to keep the sheets
// comparable between runs. A room without SVG files stays in the list and still takes up a row.
std::vector<Room> FindRooms(const fs::path& art) {
    std::vector<Room> rooms;
    for (const auto& entry : fs::directory_iterator(art)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.rfind("room_", 0) != 0 || name == "room_common") continue;
        // Drops the five characters of the prefix: "room_attic" is listed as "attic".
        Room room{name.substr(5), {}};
        for (const auto& file : fs::directory_iterator(entry.path())) {
            if (file.path().extension() == ".svg") room.files.push_back(file.path());
        }
        // When just one of the two is the walls file, that one goes first; otherwise paths decide.
        // So chair, walls, bed becomes walls, bed, chair. Two walls files would compare by path,
        // which keeps the ordering strict as std::sort requires.
        std::sort(room.files.begin(), room.files.end(), [](const fs::path& a, const fs::path& b) {
            const bool wallA = a.stem() == "walls", wallB = b.stem() == "walls";
            return wallA != wallB ? wallA : a < b;
        });
        rooms.push_back(std::move(room));
    }
    std::sort(rooms.begin(), rooms.end(), [](const Room& a, const Room& b) { return a.name < b.name; });
    return rooms;
}

// Hides the layers above `level`, as the baker does.
std::string LevelStyle(int level) {
    std::string css;
    // Level 3 yields rules hiding .level-4 and .level-5; level 5 runs no turn and yields an empty
    // string.
    for (int hidden = level + 1; hidden <= kLevels; ++hidden)
        css += ".level-" + std::to_string(hidden) + "{display:none}";
    return css;
}

// The y given here is the text's baseline, so the letters stand above it.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kLabelSize);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Draws one picture fitted into the cell at (x, y); false when the file cannot be read.
bool DrawFitted(cairo_t* cr, const fs::path& file, int level, double x, double y) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error->message : "cannot read");
        if (error) g_error_free(error);
        return false;
    }
    const std::string css = LevelStyle(level);
    // The stylesheet has to be set before rendering, or the hidden layers would be drawn. The
    // length is passed explicitly.
    rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()), css.size(), nullptr);
    gdouble width = 0, height = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    // Height left for the picture after both pads and the caption: 170 - 16 - 15 - 4 = 135.
    const double box = kCellHeight - 2 * kPad - kLabelSize - 4;
    // The smaller ratio keeps the proportions and fits both sides. A 400 x 270 picture gets
    // min(184 / 400, 135 / 270) = 0.46 and is drawn 184 x 124.2, centred in the space. A zero size
    // takes scale 1 instead of dividing by zero.
    const double scale = width > 0 && height > 0 ? std::min((kCellWidth - 2 * kPad) / width, box / height) : 1;
    const double w = width * scale, h = height * scale;
    RsvgRectangle viewport{x + (kCellWidth - w) / 2, y + kPad + (box - h) / 2, w, h};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!drawn) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error->message : "cannot draw");
        if (error) g_error_free(error);
    }
    g_object_unref(handle);
    // Reached after a failed drawing too, so that cell still carries its name; a file that failed
    // to load returned earlier and leaves its cell blank.
    Label(cr, x + kPad, y + kCellHeight - kPad, file.stem().string());
    return drawn;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sailrace-room-sheet ART_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const fs::path art = argv[1], out = argv[2];
    // With an error code, a missing path makes is_directory return false instead of throwing.
    std::error_code failure;
    if (!fs::is_directory(art, failure)) {
        std::fprintf(stderr, "%s is not a folder\n", art.c_str());
        return 1;
    }
    fs::create_directories(out, failure);
    const std::vector<Room> rooms = FindRooms(art);
    // The room with the most files sets the width of every sheet; shorter rows end in empty cells.
    std::size_t columns = 0;
    for (const auto& room : rooms) columns = std::max(columns, room.files.size());
    if (rooms.empty() || columns == 0) {
        std::fprintf(stderr, "no room art under %s\n", art.c_str());
        return 1;
    }
    // Turns false on the first failure and stays so, while the remaining pictures and sheets are
    // still produced; it only decides the exit code.
    bool whole = true;
    for (int level = 1; level <= kLevels; ++level) {
        // Three rooms with at most six files give 230 + 200 * 6 = 1430 by 170 * 3 = 510 pixels.
        const int width = static_cast<int>(kLabelWidth + kCellWidth * double(columns));
        const int height = static_cast<int>(kCellHeight * double(rooms.size()));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
        cairo_paint(cr);
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            const double y = kCellHeight * double(r);
            // Alternate bands keep the rows apart.
            if (r % 2 == 1) {
                cairo_set_source_rgb(cr, 0.85, 0.87, 0.88);
                cairo_rectangle(cr, 0, y, width, kCellHeight);
                cairo_fill(cr);
            }
            Label(cr, kPad, y + kCellHeight / 2, std::to_string(r) + " " + rooms[r].name);
            for (std::size_t c = 0; c < rooms[r].files.size(); ++c) {
                // DrawFitted stands left of the && so that it runs even after an earlier failure;
                // the other way round, one bad file would blank all later cells.
                whole = DrawFitted(cr, rooms[r].files[c], level, kLabelWidth + kCellWidth * double(c), y) && whole;
            }
        }
        // Drawing is finished here, so the context goes first; the surface must live on until the
        // PNG is written.
        cairo_destroy(cr);
        const fs::path png = out / ("level_" + std::to_string(level) + ".png");
        if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", png.c_str());
            whole = false;
        }
        cairo_surface_destroy(surface);
    }
    return whole ? 0 : 1;
}
