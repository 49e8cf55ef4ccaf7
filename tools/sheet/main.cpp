// sailrace-sheet rooms ART_FOLDER OUT_FOLDER
// sailrace-sheet grid OUT.png [--columns N] [--cell PIXELS] [--level N] [--mood NAME] [--crop X,Y,W,H] PATH...
//
// "rooms" writes one contact sheet per level, level_1.png to level_5.png: a row per room (each "room_*" folder but
// the common one, by name) with its walls and then its pieces in file order, each fitted into a cell of its own.
// Rooms that repeat one another, or pieces that differ only in colour, stand out when the rows are read side by side.
//
// "grid" lays the given pictures (SVG or PNG files, or folders of them taken in name order) in rows of N cells, each
// labelled with its file name. A folder of screenshots taken every few frames becomes a frame strip; a folder of art
// becomes a contact sheet. With --level, SVG layers above that level are hidden, and with --mood, the groups of the
// other moods, as the baker does; with --crop, only that part of each PNG shows, to follow one thing's motion.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 5;
constexpr double kRoomCellWidth = 200;
constexpr double kRoomCellHeight = 170;
constexpr double kLabelWidth = 230;
constexpr double kPad = 8;
constexpr double kLabelSize = 15;
constexpr double kLabelBand = kLabelSize + 4;
constexpr int kDefaultColumns = 6;
constexpr double kDefaultCell = 200;

struct Room {
    std::string name;
    std::vector<fs::path> files;  // the walls first, then the pieces
};

bool IsPicture(const fs::path& file) {
    return file.extension() == ".svg" || file.extension() == ".png";
}

std::vector<Room> FindRooms(const fs::path& art) {
    std::vector<Room> rooms;
    for (const auto& entry : fs::directory_iterator(art)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.rfind("room_", 0) != 0 || name == "room_common") continue;
        Room room{name.substr(5), {}};
        for (const auto& file : fs::directory_iterator(entry.path())) {
            if (file.path().extension() == ".svg") room.files.push_back(file.path());
        }
        std::sort(room.files.begin(), room.files.end(), [](const fs::path& a, const fs::path& b) {
            const bool wallA = a.stem() == "walls", wallB = b.stem() == "walls";
            return wallA != wallB ? wallA : a < b;
        });
        rooms.push_back(std::move(room));
    }
    std::sort(rooms.begin(), rooms.end(), [](const Room& a, const Room& b) { return a.name < b.name; });
    return rooms;
}

struct Show {
    int level = 0;     // 0 shows every layer
    std::string mood;  // empty shows every mood's groups
    // The part of each PNG to show, in its pixels; empty shows it whole.
    double cropX = 0, cropY = 0, cropW = 0, cropH = 0;
};

// Hides the layers above the level and the groups of other moods, as the baker does.
std::string ShowStyle(const Show& show) {
    std::string css;
    if (show.level > 0) {
        for (int hidden = show.level + 1; hidden <= kLevels; ++hidden)
            css += ".level-" + std::to_string(hidden) + "{display:none}";
    }
    if (!show.mood.empty()) css += "[class^=mood-]{display:none}.mood-" + show.mood + "{display:inline}";
    return css;
}

void Label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kLabelSize);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Draws one picture fitted into the cell at (x, y) with its name under it; false when the file cannot be read.
bool DrawFitted(cairo_t* cr, const fs::path& file, const Show& show, double x, double y, double cellW, double cellH) {
    const double boxW = cellW - 2 * kPad, boxH = cellH - 2 * kPad - kLabelBand;
    bool drawn = false;
    if (file.extension() == ".png") {
        cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
        drawn = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
        if (drawn) {
            const bool cropped = show.cropW > 0 && show.cropH > 0;
            const double width = cropped ? show.cropW : cairo_image_surface_get_width(image);
            const double height = cropped ? show.cropH : cairo_image_surface_get_height(image);
            const double scale = std::min(boxW / width, boxH / height);
            cairo_save(cr);
            cairo_translate(cr, x + (cellW - width * scale) / 2, y + kPad + (boxH - height * scale) / 2);
            cairo_rectangle(cr, 0, 0, width * scale, height * scale);
            cairo_clip(cr);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, image, cropped ? -show.cropX : 0, cropped ? -show.cropY : 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        }
        cairo_surface_destroy(image);
    } else {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
        if (!handle) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error->message : "cannot read");
            if (error) g_error_free(error);
            return false;
        }
        const std::string css = ShowStyle(show);
        if (!css.empty())
            rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()), css.size(), nullptr);
        gdouble width = 0, height = 0;
        rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
        const double scale = width > 0 && height > 0 ? std::min(boxW / width, boxH / height) : 1;
        const double w = width * scale, h = height * scale;
        RsvgRectangle viewport{x + (cellW - w) / 2, y + kPad + (boxH - h) / 2, w, h};
        drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
        if (!drawn) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error->message : "cannot draw");
            if (error) g_error_free(error);
        }
        g_object_unref(handle);
    }
    Label(cr, x + kPad, y + cellH - kPad, file.stem().string());
    return drawn;
}

bool WritePng(cairo_surface_t* surface, const fs::path& png) {
    if (cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    std::fprintf(stderr, "cannot write %s\n", png.c_str());
    return false;
}

int RoomSheets(const fs::path& art, const fs::path& out) {
    std::error_code failure;
    if (!fs::is_directory(art, failure)) {
        std::fprintf(stderr, "%s is not a folder\n", art.c_str());
        return 1;
    }
    fs::create_directories(out, failure);
    const std::vector<Room> rooms = FindRooms(art);
    std::size_t columns = 0;
    for (const auto& room : rooms) columns = std::max(columns, room.files.size());
    if (rooms.empty() || columns == 0) {
        std::fprintf(stderr, "no room art under %s\n", art.c_str());
        return 1;
    }
    bool whole = true;
    for (int level = 1; level <= kLevels; ++level) {
        const int width = static_cast<int>(kLabelWidth + kRoomCellWidth * double(columns));
        const int height = static_cast<int>(kRoomCellHeight * double(rooms.size()));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
        cairo_paint(cr);
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            const double y = kRoomCellHeight * double(r);
            // Alternate bands keep the rows apart.
            if (r % 2 == 1) {
                cairo_set_source_rgb(cr, 0.85, 0.87, 0.88);
                cairo_rectangle(cr, 0, y, width, kRoomCellHeight);
                cairo_fill(cr);
            }
            Label(cr, kPad, y + kRoomCellHeight / 2, std::to_string(r) + " " + rooms[r].name);
            for (std::size_t c = 0; c < rooms[r].files.size(); ++c) {
                const double x = kLabelWidth + kRoomCellWidth * double(c);
                whole =
                    DrawFitted(cr, rooms[r].files[c], Show{level, {}}, x, y, kRoomCellWidth, kRoomCellHeight) && whole;
            }
        }
        cairo_destroy(cr);
        whole = WritePng(surface, out / ("level_" + std::to_string(level) + ".png")) && whole;
        cairo_surface_destroy(surface);
    }
    return whole ? 0 : 1;
}

// The cell's height follows the first picture's shape, so a strip of portrait screenshots is not letterboxed.
double CellHeight(const fs::path& first, double cellW, const Show& show) {
    double width = 1, height = 1;
    if (first.extension() == ".png" && show.cropW > 0 && show.cropH > 0) {
        width = show.cropW;
        height = show.cropH;
    } else if (first.extension() == ".png") {
        cairo_surface_t* image = cairo_image_surface_create_from_png(first.c_str());
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            width = cairo_image_surface_get_width(image);
            height = cairo_image_surface_get_height(image);
        }
        cairo_surface_destroy(image);
    } else if (RsvgHandle* handle = rsvg_handle_new_from_file(first.c_str(), nullptr)) {
        gdouble w = 0, h = 0;
        if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) width = w, height = h;
        g_object_unref(handle);
    }
    const double fitted = (cellW - 2 * kPad) * height / width;
    return std::clamp(fitted, 2 * kLabelBand, cellW * 2.5) + 2 * kPad + kLabelBand;
}

int Grid(int argc, char** argv) {
    const fs::path out = argv[2];
    int columns = kDefaultColumns;
    Show show;
    double cellW = kDefaultCell;
    std::vector<fs::path> files;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--columns" || arg == "--cell" || arg == "--level") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value <= 0 && arg != "--level") {
                std::fprintf(stderr, "%s needs a positive number\n", arg.c_str());
                return 2;
            }
            if (arg == "--columns") columns = value;
            if (arg == "--level") show.level = value;
            if (arg == "--cell") cellW = value;
            continue;
        }
        if (arg == "--crop" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%lf,%lf,%lf,%lf", &show.cropX, &show.cropY, &show.cropW, &show.cropH) != 4 ||
                show.cropW <= 0 || show.cropH <= 0) {
                std::fprintf(stderr, "--crop needs X,Y,WIDTH,HEIGHT\n");
                return 2;
            }
            continue;
        }
        if (arg == "--mood" && i + 1 < argc) {
            show.mood = argv[++i];
            continue;
        }
        std::error_code failure;
        if (fs::is_directory(arg, failure)) {
            std::vector<fs::path> inside;
            for (const auto& entry : fs::directory_iterator(arg))
                if (IsPicture(entry.path())) inside.push_back(entry.path());
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else if (IsPicture(arg) && fs::exists(arg, failure)) {
            files.emplace_back(arg);
        } else {
            std::fprintf(stderr, "%s is neither a picture nor a folder\n", arg.c_str());
            return 1;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "no pictures given\n");
        return 1;
    }
    const double cellH = CellHeight(files.front(), cellW, show);
    const auto count = static_cast<int>(files.size());
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cellW * columns),
                                                          static_cast<int>(cellH * rows));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    bool whole = true;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        const double x = cellW * column, y = cellH * row;
        if ((row + column) % 2 == 1) {
            cairo_set_source_rgb(cr, 0.85, 0.87, 0.88);
            cairo_rectangle(cr, x, y, cellW, cellH);
            cairo_fill(cr);
        }
        whole = DrawFitted(cr, files[std::size_t(i)], show, x, y, cellW, cellH) && whole;
    }
    cairo_destroy(cr);
    whole = WritePng(surface, out) && whole;
    cairo_surface_destroy(surface);
    return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "rooms" && argc == 4) return RoomSheets(argv[2], argv[3]);
    if (mode == "grid" && argc >= 4) return Grid(argc, argv);
    std::fprintf(stderr,
                 "usage: sailrace-sheet rooms ART_FOLDER OUT_FOLDER\n"
                 "       sailrace-sheet grid OUT.png [--columns N] [--cell PIXELS] [--level N] [--mood NAME]\n"
                 "                          [--crop X,Y,W,H] PATH...\n");
    return 2;
}
