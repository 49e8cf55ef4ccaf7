/*
 * Turns encoded pictures into packed RGBA bytes and does simple pixel work on them. DecodeFile
 * reads a whole file and hands its bytes to Decode, where SDL_image recognises the format and SDL
 * converts the pixels; CopyRect and Halved work on pictures already decoded, and ReadPngSize looks
 * only at the head of a file. Rows run from the top down with no padding, so pixel (x, y) starts
 * at byte (y * width + x) * 4, and the copying code relies on that. No state is kept between
 * calls.
 */
#include "engine/assets/pixel_decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

namespace sr {

PixelImage PixelDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    PixelImage image;
    // The stream reads straight from the caller's bytes, which need to last only until the load
    // below returns.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close the stream whether or not it succeeds, so no path here frees
    // it.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        error = IMG_GetError();
        if (error.empty()) error = "not a picture";
        return image;
    }
    // ABGR8888 holds the bytes R, G, B, A in memory order on every machine the game runs on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    // The conversion made a separate surface, so the first one is released at once, before the
    // check that may return early.
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because SDL may pad its rows: the source advances by pitch, the packed
        // result by width * 4.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

PixelImage PixelDecoder::DecodeFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return {};
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PixelImage image = Decode(bytes, error);
    // Puts the file's name in front of the reason that Decode gave.
    if (image.Empty()) error = file.string() + ": " + error;
    return image;
}

bool PixelDecoder::ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    // The signature, then the header chunk's length and type, then its width and height, big-endian.
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature 8 bytes, length 4, type 4, width 4, height 4: 24 in all, which puts the type at
    // 12, the width at 16 and the height at 20.
    std::uint8_t head[24] = {};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 24 bytes fails the read, and the comparisons are then skipped.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        error = file.string() + ": not a PNG file";
        return false;
    }
    // Each byte is widened before the shift, so a high top byte cannot land in the sign bit of an
    // int. The bytes 00 00 02 80 give 640.
    const auto bigEndian = [&head](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = bigEndian(16), h = bigEndian(20);
    // The largest side accepted, 65536 itself included; it also guarantees that the casts to int
    // below lose nothing.
    constexpr std::uint32_t kLargest = 1u << 16;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        error = file.string() + ": a PNG of no usable size";
        return false;
    }
    // The outputs are written only on success; on failure the caller's values stay as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

PixelImage PixelDecoder::CopyRect(const PixelImage& image, int x, int y, int width, int height) {
    // Both edges are clamped rather than the size, so a rectangle hanging over the left side loses
    // only what is outside: x = -10 and width = 30 on a picture 100 wide give left 0, right 20 and
    // a part 20 wide.
    const int left = std::clamp(x, 0, image.width), top = std::clamp(y, 0, image.height);
    const int right = std::clamp(x + width, 0, image.width), bottom = std::clamp(y + height, 0, image.height);
    PixelImage part;
    part.width = std::max(0, right - left);
    part.height = std::max(0, bottom - top);
    if (part.Empty()) return {};
    part.rgba.resize(static_cast<std::size_t>(part.width) * part.height * 4);
    for (int row = 0; row < part.height; ++row) {
        std::memcpy(part.rgba.data() + static_cast<std::size_t>(row) * part.width * 4,
                    image.rgba.data() + (static_cast<std::size_t>(top + row) * image.width + left) * 4,
                    static_cast<std::size_t>(part.width) * 4);
    }
    return part;
}

PixelImage PixelDecoder::Halved(const PixelImage& image) {
    if (image.Empty()) return {};
    PixelImage half;
    // Rounding up keeps the odd last column and row: 5 becomes 3, and 1 stays 1.
    half.width = (image.width + 1) / 2;
    half.height = (image.height + 1) / 2;
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    const auto at = [&image](int x, int y) {
        return image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    };
    for (int y = 0; y < half.height; ++y) {
        // In the last row of an odd height the second tap falls back on the first instead of
        // reading past the end: with height 5 and y = 2, both are row 4. Columns do the same
        // below.
        const int y0 = 2 * y, y1 = std::min(y0 + 1, image.height - 1);
        std::uint8_t* out = half.rgba.data() + static_cast<std::size_t>(y) * half.width * 4;
        for (int x = 0; x < half.width; ++x, out += 4) {
            const int x0 = 2 * x, x1 = std::min(x0 + 1, image.width - 1);
            const std::uint8_t* taps[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
            // The sums reach at most 4 * 255 * 255 = 260100, well within an unsigned.
            unsigned alpha = 0, red = 0, green = 0, blue = 0;
            for (const std::uint8_t* p : taps) {
                alpha += p[3];
                red += p[0] * p[3];
                green += p[1] * p[3];
                blue += p[2] * p[3];
            }
            // Four clear pixels have no colour to average, and dividing by their alpha would
            // divide by zero.
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Adding half the divisor rounds to nearest. One opaque pixel of red 200 beside three
            // clear ones gives (51000 + 127) / 255 = 200, so the red is kept, while the alpha
            // below becomes (255 + 2) / 4 = 64.
            out[0] = static_cast<std::uint8_t>((red + alpha / 2) / alpha);
            out[1] = static_cast<std::uint8_t>((green + alpha / 2) / alpha);
            out[2] = static_cast<std::uint8_t>((blue + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

}  // namespace sr
