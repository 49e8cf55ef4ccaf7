#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace sr {

/// Where each sprite of a baked atlas lies: read from its ".atlas.json". Holds no pixels, so it can be read and
/// checked anywhere.
struct AtlasLayout {
    struct Entry {
        std::string name;
        int page = 0;
        Rect pixels;  // in the page, y down from the top-left
        Vec2 pivot{0.5f, 0.5f};
        Borders borders;
    };

    std::vector<std::string> pages;  // page file names, beside the metadata file
    std::vector<Entry> sprites;
    /// Each page holds one level of pictures of which a screen shows few at a time, so a page loads only when a
    /// sprite on it is wanted.
    bool pagesOnDemand = false;

    /// The layout, or an empty one with `error` set when the text is not a well-formed atlas description.
    static AtlasLayout Parse(const std::string& text, std::string& error);
};

}  // namespace sr
