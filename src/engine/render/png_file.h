#pragma once

#include <filesystem>

#include "engine/render/texture.h"

namespace sr {

/// Writes `image` as a PNG file; screenshots go out this way. Throws with the path when it cannot.
void SavePng(const PixelImage& image, const std::filesystem::path& path);

}  // namespace sr
