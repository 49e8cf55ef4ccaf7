#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sr {

/// Pixels in memory, RGBA 8 bits a channel, rows from the top. What a decoder gives and a texture is made from.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
};

/// A picture on the graphics card. Made on the main thread; when the GL context is gone it is only a size.
/// Shared: sprites of one atlas page hold the same texture. A texture may also wait for its pixels: it has its size
/// at once, draws as nothing until it is filled, and tells its source when it is wanted.
class Texture {
public:
    /// Uploads `image` (straight alpha; premultiplied on upload). Works without a GL context too, for tests,
    /// in which case nothing is uploaded.
    static std::shared_ptr<Texture> FromPixels(const PixelImage& image, std::string name);
    /// Uploads `image` as a picture that sprites measure as `width` x `height` pixels: a page kept at less detail
    /// than it was drawn with, which the card stretches back over the same rectangle.
    static std::shared_ptr<Texture> FromPixels(const PixelImage& image, std::string name, int width, int height);
    /// A texture measured as `width` x `height` whose pixels come later through `Fill`. `wanted` hears each `Want`
    /// until then: `now` when it is being drawn this frame, false when it is only about to be shown.
    static std::shared_ptr<Texture> Waiting(std::string name, int width, int height,
                                            std::function<void(bool now)> wanted);

    /// Turns straight alpha into premultiplied alpha in place. Safe on any thread, so loaders do it off the main one.
    static void Premultiply(PixelImage& image);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The GL name, 0 when nothing was uploaded.
    [[nodiscard]] std::uint32_t Handle() const { return _handle; }

    /// Kept in memory where the game reads pixels back (grey-scale copies, alpha hit tests). Empty otherwise.
    [[nodiscard]] const PixelImage& Pixels() const { return _pixels; }
    void KeepPixels(PixelImage pixels) { _pixels = std::move(pixels); }

    /// The alpha, 0 to 1, at pixel (x, y) of the picture as sprites measure it, rows from the top: from the kept
    /// pixels, else from a coarse copy of the alpha made as the pixels went to the card, which is all a finger
    /// needs; none while neither is there.
    [[nodiscard]] std::optional<float> AlphaAt(int x, int y) const;

    /// True while a waiting texture has no pixels.
    [[nodiscard]] bool IsWaiting() const { return _waiting; }
    /// Asks a waiting texture's source for its pixels (see `Waiting`); nothing otherwise.
    void Want(bool now) const {
        if (_waiting && _wanted) _wanted(now);
    }
    /// Uploads the pixels of a waiting texture, already premultiplied, and ends its wait.
    void Fill(const PixelImage& premultiplied);

    /// A texture of one byte a pixel, all clear, that draws as white at each pixel's coverage: glyphs, at a quarter
    /// of the memory of full colour. Without a GL context it is only a size.
    static std::shared_ptr<Texture> Coverage(std::string name, int width, int height);
    /// Overwrites the `width` x `height` rectangle at (x, y), rows from the top, of a coverage texture. The glyph
    /// atlas grows this way; nothing happens without a GL context.
    void ReplaceCoverage(std::span<const std::uint8_t> coverage, int x, int y, int width, int height);

private:
    Texture() = default;
    void Upload(const PixelImage& premultiplied);
    void KeepAlpha(const PixelImage& image);

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::uint32_t _handle = 0;
    unsigned _context = 0;  // the GL context the handle belongs to
    PixelImage _pixels;
    std::vector<std::uint8_t> _alpha;  // one byte for each square of kAlphaStep pixels a side
    int _alphaWidth = 0;
    int _alphaHeight = 0;
    bool _waiting = false;
    std::function<void(bool now)> _wanted;
    friend class RenderTarget;
};

}  // namespace sr
