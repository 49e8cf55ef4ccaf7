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
/// How an atlas's pages are loaded by the game, and so how its sprites are spread over them.
enum class Paging {
    Together,  // all pages load with the atlas
    ByLevel,   // each level of the pictures (the number after a name's last "_") has pages of its own, those
               // without a level sharing the first, and a page loads when one of its sprites is wanted: a screen
               // shows one level of each picture
};

/// With `ByLevel` the document says `"pagesOnDemand": true`.
void PackAtlas(const std::string& name, const std::filesystem::path& folder,
               const std::vector<std::filesystem::path>& manifests, Paging paging = Paging::Together);

}  // namespace bake
