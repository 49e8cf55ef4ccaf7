#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include "engine/render/gl_context.h"

namespace sr {

namespace {

std::vector<std::uint8_t> Premultiplied(const PixelImage& image) {
    std::vector<std::uint8_t> out(image.rgba.size());
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        out[i + 0] = static_cast<std::uint8_t>((image.rgba[i + 0] * a + 127) / 255);
        out[i + 1] = static_cast<std::uint8_t>((image.rgba[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<std::uint8_t>((image.rgba[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(const PixelImage& image, std::string name) {
    return FromPixels(image, std::move(name), image.width, image.height);
}

std::shared_ptr<Texture> Texture::FromPixels(const PixelImage& image, std::string name, int width, int height) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->_name = std::move(name);
    texture->_width = width;
    texture->_height = height;
    const bool complete =
        !image.Empty() && image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
    if (!complete || !HasGlContext()) return texture;
    const auto pixels = Premultiplied(image);
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->_handle = handle;
    texture->_context = GlContextGeneration();
    return texture;
}

void Texture::Replace(const PixelImage& image, int x, int y) {
    if (_handle == 0 || image.Empty() || !HasGlContext() || _context != GlContextGeneration()) return;
    const auto pixels = Premultiplied(image);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

Texture::~Texture() {
    if (_handle != 0 && HasGlContext() && _context == GlContextGeneration()) {
        const GLuint handle = _handle;
        glDeleteTextures(1, &handle);
    }
}

}  // namespace sr
