#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// Packs the pictures of several sprite manifests into atlas pages. Writes `<name>_<k>.png` for each page and
/// `<name>.atlas.json` into `folder`:
///   {"pages": ["ui_0.png", ...],
///    "sprites": [{"name", "page", "rect": [x, y, w, h], "pivot": [x, y], "borders": [l, b, r, t]}, ...]}
/// Rects are in page pixels, y down from the top-left; pivots are 0..1 of the sprite, y up; borders in pixels.
/// Two sprites of one name fail the bake, naming both sources.
///
/// With `levelPages`, each level of the pictures (the number after a name's last "_") gets pages of its own, and
/// those without a level share the first; the document then says `"pagesOnDemand": true`, since a screen shows
/// one level of each picture and the game loads a page only when one of its sprites is wanted.
void PackAtlas(const std::string& name, const std::filesystem::path& folder,
               const std::vector<std::filesystem::path>& manifests, bool levelPages = false);

}  // namespace bake
