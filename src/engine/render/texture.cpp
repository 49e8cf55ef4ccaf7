/*
 * Makes GL textures from colour pixels or as one-byte coverage sheets, and answers alpha queries
 * from memory without reading back from the card. Colour pixels arrive at creation or later
 * through `Fill`; both ways keep a coarse alpha copy before uploading. Each uploaded handle is
 * stored with the generation of the context that made it, and later coverage writes and the
 * deletion go ahead only while that generation is current. The GL calls act on whichever context
 * is current on the calling thread.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/gl_context.h"

namespace sr {

namespace {
// Pixels a side of each square of a picture's coarse alpha copy: a finger is far wider.
constexpr int kAlphaStep = 8;
}  // namespace

// Adding 127 before dividing by 255 rounds to the nearest value: 100 at alpha 128 gives 12927 /
// 255 = 50. Alpha itself is unchanged, so a second call on the same image would darken it again.
void Texture::Premultiply(PixelImage& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        image.rgba[i + 0] = static_cast<std::uint8_t>((image.rgba[i + 0] * a + 127) / 255);
        image.rgba[i + 1] = static_cast<std::uint8_t>((image.rgba[i + 1] * a + 127) / 255);
        image.rgba[i + 2] = static_cast<std::uint8_t>((image.rgba[i + 2] * a + 127) / 255);
    }
}

std::shared_ptr<Texture> Texture::FromPixels(const PixelImage& image, std::string name) {
    return FromPixels(image, std::move(name), image.width, image.height);
}

std::shared_ptr<Texture> Texture::FromPixels(const PixelImage& image, std::string name, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->_name = std::move(name);
    texture->_width = width;
    texture->_height = height;
    // Comes before the context check, so alpha queries work even when nothing is uploaded.
    texture->KeepAlpha(image);
    if (!image.Empty() && HasGlContext()) {
        PixelImage premultiplied = image;
        Premultiply(premultiplied);
        texture->Upload(premultiplied);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Waiting(std::string name, int width, int height,
                                          std::function<void(bool now)> wanted) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->_name = std::move(name);
    texture->_width = width;
    texture->_height = height;
    texture->_waiting = true;
    texture->_wanted = std::move(wanted);
    return texture;
}

// Only the first call on a waiting texture has an effect. `_wanted` is not cleared here, since
// that would destroy the function while it may still be running. Premultiplying leaves alpha
// alone, so `KeepAlpha` can read these pixels just as it reads straight ones.
void Texture::Fill(const PixelImage& premultiplied) {
    if (!_waiting) return;
    _waiting = false;  // the source stays: this may run inside it
    KeepAlpha(premultiplied);
    Upload(premultiplied);
}

void Texture::KeepAlpha(const PixelImage& image) {
    if (image.Empty() || _width <= 0 || _height <= 0) return;
    if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return;
    // Rounded up so that a partial square at the edge gets an entry: a width of 20 gives 3
    // squares, the last covering 4 pixels.
    _alphaWidth = (_width + kAlphaStep - 1) / kAlphaStep;
    _alphaHeight = (_height + kAlphaStep - 1) / kAlphaStep;
    _alpha.assign(static_cast<std::size_t>(_alphaWidth) * _alphaHeight, 0);
    // Each square takes the alpha at its centre; the image may hold less detail than the size sprites measure.
    for (int cy = 0; cy < _alphaHeight; ++cy) {
        // The centre is scaled from measured pixels to image rows, and a partial last square can
        // land past the end. With a measured height of 100 and an image of 50 rows, square 12
        // gives 100 * 50 / 100 = 50, capped to row 49.
        const int y = std::min(image.height - 1, (cy * kAlphaStep + kAlphaStep / 2) * image.height / _height);
        for (int cx = 0; cx < _alphaWidth; ++cx) {
            const int x = std::min(image.width - 1, (cx * kAlphaStep + kAlphaStep / 2) * image.width / _width);
            _alpha[static_cast<std::size_t>(cy) * _alphaWidth + cx] =
                image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
        }
    }
}

std::optional<float> Texture::AlphaAt(int x, int y) const {
    if (_width <= 0 || _height <= 0) return std::nullopt;
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // Kept pixels may differ in size from the measured picture, so the position is scaled: x = 99
    // of 100 reads column 49 of 50.
    if (!_pixels.Empty()) {
        const int px = std::min(_pixels.width - 1, x * _pixels.width / _width);
        const int py = std::min(_pixels.height - 1, y * _pixels.height / _height);
        return _pixels.rgba[(static_cast<std::size_t>(py) * _pixels.width + px) * 4 + 3] / 255.0f;
    }
    if (_alpha.empty()) return std::nullopt;
    return _alpha[static_cast<std::size_t>(y / kAlphaStep) * _alphaWidth + x / kAlphaStep] / 255.0f;
}

void Texture::Upload(const PixelImage& premultiplied) {
    const bool complete =
        !premultiplied.Empty() &&
        premultiplied.rgba.size() >= static_cast<std::size_t>(premultiplied.width) * premultiplied.height * 4;
    // A texture that already has a handle keeps it; uploading again would lose the old name
    // without deleting it.
    if (!complete || !HasGlContext() || _handle != 0) return;
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, premultiplied.width, premultiplied.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.rgba.data());
    // GL's default minifying filter expects mipmaps. None are made here, so without this line the
    // texture would be incomplete and would not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _handle = handle;
    _context = GlContextGeneration();
}

std::shared_ptr<Texture> Texture::Coverage(std::string name, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->_name = std::move(name);
    texture->_width = width;
    texture->_height = height;
    if (width <= 0 || height <= 0 || !HasGlContext()) return texture;
    // Passing no data to GL would leave the contents undefined; zeros make the areas not yet
    // written draw as nothing.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height, 0);
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // Rows are one byte a pixel and tightly packed. Under GL's default alignment of 4, a row 5
    // wide would be read as 8 bytes, skewing the picture and running past the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    // Each channel reads the coverage: white, premultiplied, as the shader takes every texture.
    for (const GLenum channel :
         {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->_handle = handle;
    texture->_context = GlContextGeneration();
    return texture;
}

void Texture::ReplaceCoverage(std::span<const std::uint8_t> coverage, int x, int y, int width, int height) {
    if (_handle == 0 || width <= 0 || height <= 0 || !HasGlContext() || _context != GlContextGeneration()) return;
    // GL reads width * height bytes from the bare pointer, so a shorter span is refused before the
    // call.
    if (coverage.size() < static_cast<std::size_t>(width) * height) return;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
}

Texture::~Texture() {
    // A shared texture can outlive its context. A newer context may have given the same number to
    // another texture, which deleting by the old handle would destroy.
    if (_handle != 0 && HasGlContext() && _context == GlContextGeneration()) {
        const GLuint handle = _handle;
        glDeleteTextures(1, &handle);
    }
}

}  // namespace sr
