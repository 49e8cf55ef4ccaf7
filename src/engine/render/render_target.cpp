/*
 * Builds a framebuffer around a transparent texture, with a depth-stencil buffer beside it so that
 * masks also work off screen. The GL names belong to the context they were made in.
 */
#include "engine/render/render_target.h"

#include <stdexcept>

#include <GLES3/gl3.h>

#include "engine/render/gl_context.h"

namespace sr {

RenderTarget::RenderTarget(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render target needs a positive size");
    PixelImage clear{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    _texture = Texture::FromPixels(clear, std::move(name));
    // Without a context the object has a size and a texture but keeps framebuffer 0.
    if (!HasGlContext()) return;
    GLuint framebuffer = 0, stencil = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->Handle(), 0);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A throwing constructor never reaches the destructor, so the names are deleted by hand here
    // and reach the members only on success.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
        throw std::runtime_error("the graphics driver cannot draw into a texture");
    }
    _framebuffer = framebuffer;
    _stencil = stencil;
    _context = GlContextGeneration();
}

RenderTarget::~RenderTarget() {
    // In a later context the same numbers may name other objects, so they are dropped, not
    // deleted.
    if (!HasGlContext() || _context != GlContextGeneration()) return;
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    if (_stencil != 0) glDeleteRenderbuffers(1, &_stencil);
    _framebuffer = _stencil = 0;
}

}  // namespace sr
