#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace sr {

/// A texture that can be drawn into: a displaced or flipped copy of part of a scene, or an off-screen picture
/// read back for a test. Its texture is shared, so sprites and raw images can show it while it lives.
class RenderTarget {
public:
    /// Needs a GL context; throws when the driver cannot make a complete framebuffer.
    RenderTarget(int width, int height, std::string name);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    [[nodiscard]] int Width() const { return _texture->Width(); }
    [[nodiscard]] int Height() const { return _texture->Height(); }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    [[nodiscard]] std::uint32_t Framebuffer() const { return _framebuffer; }

private:
    std::shared_ptr<Texture> _texture;
    std::uint32_t _framebuffer = 0;
    std::uint32_t _stencil = 0;
    unsigned _context = 0;
};

}  // namespace sr
