#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/render/texture.h"

namespace sr {

/// Turns picture files (PNG above all) into pixels in memory. Safe on any thread, so loads decode off the main one.
class PixelDecoder {
public:
    /// The decoded picture, or an empty one with `error` set.
    static PixelImage Decode(std::span<const std::uint8_t> bytes, std::string& error);
    static PixelImage DecodeFile(const std::filesystem::path& file, std::string& error);

    /// The size of a PNG file from its header, without decoding it; false with `error` set when it is not one.
    static bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error);

    /// A copy of the rectangle at (x, y), y down from the top-left, clipped to the picture.
    static PixelImage CopyRect(const PixelImage& image, int x, int y, int width, int height);

    /// The picture at half its size (rounded up), each pixel the mean of the up to four it covers, weighted by
    /// their alpha so that the colour of clear pixels never bleeds into the edges of what is drawn.
    static PixelImage Halved(const PixelImage& image);
};

}  // namespace sr
