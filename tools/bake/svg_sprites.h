#pragma once

#include <filesystem>

namespace bake {

/// Rasterises one SVG source into the pictures it stands for, beside `manifest`, and writes the manifest: a JSON
/// list of {name, png, pivot, borders} that the atlas packer reads.
///
/// The root element may carry:
///   data-pivot="x y"       the pivot, 0..1 of the picture, y up (default 0.5 0.5)
///   data-slice="t r b l"   nine-slice borders in pixels, written like a CSS margin (1, 2 or 4 numbers)
///   data-levels="N"        one picture per level 1..N; a group of class "level-k" shows from level k on
///   data-moods="a b"       one picture per mood; a group of class "mood-a" shows only in mood a
///   data-sprites="id ..."  one picture per listed element, cut to that element's bounds, named by its id
/// Pictures are named after the file (without extension), then "_k" for a level and "_mood" for a mood.
void BakeSvgSprites(const std::filesystem::path& source, const std::filesystem::path& manifest);

}  // namespace bake
