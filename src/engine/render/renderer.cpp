/*
 * Turns sprites, meshes and gradients into textured quads and batches them for OpenGL ES. Drawing
 * goes through DrawQuad, which finds a texture slot and queues four corners in memory; Flush
 * uploads the queue and draws it with one indexed call. Changes of view, clip, mask or target
 * flush first, because queued quads must be drawn under the state they were queued in. Clips are a
 * stack of pixel rectangles, and masks are a depth counter compared with the stencil buffer.
 * Drawing belongs between BeginFrame and EndFrame.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/render_target.h"

namespace sr {

namespace {

// 16384 quads of four corners use indices 0 to 65535, the whole range of a 16-bit index.
constexpr int kMaxQuads = 16384;  // 16-bit indices reach 65536 corners
// Must agree with the length of _textures and with the samplers and slot tests in the fragment
// shader.
constexpr int kTextureUnits = 4;
constexpr std::size_t kInitialQuads = 1024;
constexpr float kMaskAlphaCut = 0.5f;

// The attribute locations 0 to 3 are the ones the constructor binds to the fields of Vertex.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEffect;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vEffect;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEffect = aEffect;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The effect bytes arrive scaled to 0..1, so slot 2 comes in as 2/255 and is multiplied back; the
// tests at half steps absorb rounding. Greying and darkening change only the colour, not the
// alpha, before the premultiplied tint scales all four channels. The discard matters only while a
// mask is written, since a cut of 0 rejects nothing.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform sampler2D uTexture3;
uniform float uAlphaCut;
in vec2 vUv;
in vec4 vColor;
in vec4 vEffect;
out vec4 fragColor;
void main() {
    float slot = vEffect.z * 255.0;
    vec4 c;
    if (slot < 0.5) c = texture(uTexture0, vUv);
    else if (slot < 1.5) c = texture(uTexture1, vUv);
    else if (slot < 2.5) c = texture(uTexture2, vUv);
    else c = texture(uTexture3, vUv);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), vEffect.x);
    c.rgb *= 1.0 - vEffect.y;
    c *= vColor;
    if (c.a < uAlphaCut) discard;
    fragColor = c;
}
)";

// Clamps before rounding, so 0.5 becomes 128 and anything above 1 becomes 255 instead of wrapping.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The first argument takes the lowest byte, which on a little-endian machine is first in memory
// and so becomes the x or red component of the attribute.
std::uint32_t Pack(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return a | (b << 8) | (c << 16) | (static_cast<std::uint32_t>(d) << 24);
}

// Premultiplied; an additive look keeps its light but claims no coverage, so the blend adds it.
std::uint32_t PackColor(Color c, bool additive) {
    // White at alpha 0.5 packs as 128, 128, 128, 128; the same look made additive packs as 128,
    // 128, 128, 0.
    return Pack(Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), additive ? 0 : Byte(c.a));
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the graphics driver rejects the quad shader: ") + log);
    }
    return shader;
}

// Rectangles that do not overlap give a size of 0, not a negative one, which glScissor would
// refuse; with a zero size nothing is drawn.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Renderer::Renderer() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // The linked program keeps what it needs, so the shader objects can be released here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("the graphics driver cannot link the quad shader");
    glUseProgram(_program);
    _matrixLocation = glGetUniformLocation(_program, "uViewProjection");
    _alphaCutLocation = glGetUniformLocation(_program, "uAlphaCut");
    // Sampler i reads texture unit i for the program's whole life; Flush then only has to bind
    // textures to the units.
    for (int i = 0; i < kTextureUnits; ++i) {
        glUniform1i(glGetUniformLocation(_program, ("uTexture" + std::to_string(i)).c_str()), i);
    }
    glUniform1f(_alphaCutLocation, 0.0f);

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * 4 * kInitialQuads, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes 0..255 to 0..1 for the shader, here and for the effect bytes.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, effect)));

    // The index pattern is the same for every quad, so it is built once for the largest batch.
    // Quad 1 gets 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from its first to its
    // third corner.
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {
            base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    glGenBuffers(1, &_ibo);
    // The vertex array records this binding, so it has to happen while _vao is bound; Flush then
    // needs to bind only _vao to get the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    _white = Texture::FromPixels({1, 1, {255, 255, 255, 255}}, "white");
    _vertices.reserve(kInitialQuads * 4);
    _clips.reserve(16);
    _targets.reserve(4);
}

// Needs the context the names were made in to be current.
Renderer::~Renderer() {
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

void Renderer::BeginFrame(Vec2 screenPixels, Color clear) {
    _stats = {};
    _targetSize = screenPixels;
    _flipped = false;
    _clips.clear();
    _maskDepth = 0;
    _writingMask = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor left on would confine the clear below to its box. With the depth test off as well,
    // later quads simply cover earlier ones.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The result is source + destination * (1 - source alpha). Colours must therefore arrive
    // premultiplied, and a source alpha of 0 adds pure light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, static_cast<GLsizei>(screenPixels.x), static_cast<GLsizei>(screenPixels.y));
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    // Zero matches _maskDepth, the level that means no mask is open.
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SetView(glm::ortho(0.0f, screenPixels.x, 0.0f, screenPixels.y), {0, 0, screenPixels.x, screenPixels.y});
}

// Scales the camera's 0..1 viewport by the current target: a width of 0.5 on a 1080 pixel target
// is 540 pixels.
void Renderer::SetView(const Camera& camera) {
    const Rect& v = camera.viewport;
    SetView(camera.ViewProjection(),
            {v.x * _targetSize.x, v.y * _targetSize.y, v.width * _targetSize.x, v.height * _targetSize.y});
}

void Renderer::SetView(const glm::mat4& viewProjection, Rect viewportPixels) {
    // The queue still belongs to the old matrix and viewport, so it is drawn before either
    // changes.
    Flush();
    _viewProjection = viewProjection;
    _viewport = viewportPixels;
    // _viewport stays y up for the clip arithmetic; only the value given to GL is flipped. In a
    // target 100 high, a viewport at y 10 with height 30 starts at 100 - 40 = 60.
    const float y = _flipped ? _targetSize.y - viewportPixels.Top() : viewportPixels.y;
    glViewport(static_cast<GLint>(std::lround(viewportPixels.x)), static_cast<GLint>(std::lround(y)),
               static_cast<GLsizei>(std::lround(viewportPixels.width)),
               static_cast<GLsizei>(std::lround(viewportPixels.height)));
    ApplyMatrix();
}

void Renderer::ApplyMatrix() {
    glUseProgram(_program);
    // A target keeps rows from the top, so that its texture reads like any uploaded picture.
    const glm::mat4 m = _flipped ? glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)) * _viewProjection : _viewProjection;
    glUniformMatrix4fv(_matrixLocation, 1, GL_FALSE, glm::value_ptr(m));
}

void Renderer::EndFrame() {
    Flush();
    // Stats reads this copy, so the numbers hold still while the next frame is counting.
    _lastStats = _stats;
}

void Renderer::Finish() {
    glFinish();
}

// Returns the texture's place in the current batch, adding it if it is new. With all four places
// taken, a fifth texture flushes the batch and gets slot 0 of the next. A slot number is therefore
// valid only until the next Flush.
std::uint32_t Renderer::SlotFor(std::uint32_t handle) {
    for (int i = 0; i < _textureCount; ++i) {
        if (_textures[i] == handle) return static_cast<std::uint32_t>(i);
    }
    if (_textureCount == kTextureUnits) Flush();
    _textures[_textureCount] = handle;
    return static_cast<std::uint32_t>(_textureCount++);
}

void Renderer::Append(std::span<const Vertex, 4> corners, std::uint32_t slot) {
    if (_vertices.size() + 4 > static_cast<std::size_t>(kMaxQuads) * 4) {
        // Flush empties the slot table, so the texture's handle is read first and then given a new
        // slot in the fresh batch.
        const std::uint32_t handle = _textures[slot];
        Flush();
        slot = SlotFor(handle);
    }
    for (const Vertex& v : corners) {
        Vertex out = v;
        // Replaces only the third effect byte, the slot, and leaves the grey and darken bytes as
        // the caller set them.
        out.effect = (v.effect & 0xff00ffffu) | (slot << 16);
        _vertices.push_back(out);
    }
}

void Renderer::DrawQuad(const Texture* texture, std::span<const Vertex, 4> corners) {
    if (texture != nullptr && texture->IsWaiting()) {
        // A picture still on its way draws as nothing rather than as a white block; it may arrive right now.
        texture->Want(true);
        if (texture->IsWaiting()) return;
    }
    // Plain coloured quads, and textures without a GL name, sample the white pixel, so only the
    // vertex colour shows. Sharing one shader this way lets them batch with textured quads.
    const std::uint32_t handle = texture != nullptr && texture->Handle() != 0 ? texture->Handle() : _white->Handle();
    Append(corners, SlotFor(handle));
}

void Renderer::DrawMesh(const Texture* texture, std::span<const MeshQuad> quads, const glm::mat4& world,
                        const DrawLook& look) {
    if (look.color.a <= 0 && !look.additive) return;
    const std::uint32_t color = PackColor(look.color, look.additive);
    const std::uint32_t effect = Pack(Byte(look.grey), Byte(look.darken), 0, 0);
    for (const MeshQuad& q : quads) {
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            // Corners are moved to world space here on the CPU, so quads of different nodes can
            // share one draw call and one matrix.
            const glm::vec4 p = world * glm::vec4(q.position[i], 0.0f, 1.0f);
            corners[i] = {glm::vec3(p), q.uv[i], color, effect};
        }
        DrawQuad(texture, corners);
    }
}

void Renderer::DrawSprite(const Sprite* sprite, Rect rect, const glm::mat4& world, const ImageShape& shape,
                          const DrawLook& look) {
    // Kept between calls so that its storage is reused instead of allocated for each sprite.
    thread_local std::vector<MeshQuad> mesh;
    BuildSpriteMesh(sprite, rect, shape, mesh);
    DrawMesh(sprite != nullptr ? sprite->texture.get() : nullptr, mesh, world, look);
}

void Renderer::DrawGradient(Rect rect, const glm::mat4& world, Color bottom, Color top) {
    const std::uint32_t low = PackColor(bottom, false), high = PackColor(top, false);
    const Vec2 corners[4] = {rect.Min(), {rect.Right(), rect.y}, rect.Max(), {rect.x, rect.Top()}};
    Vertex v[4];
    // The first two corners are the bottom ones and take the low colour, the last two the high
    // one; the card interpolates between them.
    for (int i = 0; i < 4; ++i) {
        v[i] = {glm::vec3(world * glm::vec4(corners[i], 0, 1)), {0.5f, 0.5f}, i < 2 ? low : high, 0};
    }
    DrawQuad(nullptr, v);
}

void Renderer::Flush() {
    // Nothing is waiting for the listed textures, so the slot table can start afresh without a
    // draw call.
    if (_vertices.empty()) {
        _textureCount = 0;
        return;
    }
    glUseProgram(_program);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto bytes = static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex));
    GLint capacity = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &capacity);
    // A larger batch enlarges the buffer, and later batches reuse the new size.
    if (bytes > capacity) {
        glBufferData(GL_ARRAY_BUFFER, bytes, _vertices.data(), GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);  // orphan: no wait on the last draw
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
    }
    for (int i = 0; i < _textureCount; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, _textures[i]);
    }
    glActiveTexture(GL_TEXTURE0);
    const auto quads = static_cast<GLsizei>(_vertices.size() / 4);
    // Each quad takes six indices from the start of the shared index buffer, so the queue must
    // always hold whole quads.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++_stats.drawCalls;
    _stats.quads += quads;
    _vertices.clear();
    _textureCount = 0;
}

// Projects the four corners to pixels and takes the box around them, so a rotated rectangle clips
// to its bounds and not to its own outline. With a viewport at x 100 and 800 wide, a projected x
// of -0.5 lands on 100 + 0.25 * 800 = 300.
void Renderer::PushClipRect(Rect rect, const glm::mat4& world) {
    Flush();
    const glm::mat4 m = _viewProjection * world;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Vec2 corners[4] = {rect.Min(), {rect.Right(), rect.y}, rect.Max(), {rect.x, rect.Top()}};
    for (Vec2 c : corners) {
        const glm::vec4 p = m * glm::vec4(c, 0, 1);
        const float px = _viewport.x + (p.x / p.w + 1.0f) * 0.5f * _viewport.width;
        const float py = _viewport.y + (p.y / p.w + 1.0f) * 0.5f * _viewport.height;
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    // Rounds the edges and derives the size from them, so that two rectangles sharing an edge meet
    // on the same pixel.
    Rect pixels{std::round(x0), std::round(y0), std::round(x1) - std::round(x0), std::round(y1) - std::round(y0)};
    // Each entry already includes all those under it, so the top of the stack is the whole clip
    // and popping restores the outer one.
    if (!_clips.empty()) pixels = Intersect(pixels, _clips.back());
    _clips.push_back(pixels);
    ApplyScissor();
}

void Renderer::PopClipRect() {
    Flush();
    if (!_clips.empty()) _clips.pop_back();
    ApplyScissor();
}

void Renderer::ApplyScissor() {
    if (_clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = _clips.back();
    // Clips are kept y up, while a target stores its rows from the top, so the box is mirrored as
    // the viewport is in SetView.
    const float y = _flipped ? _targetSize.y - r.Top() : r.y;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(y), static_cast<GLsizei>(r.width),
              static_cast<GLsizei>(r.height));
}

// Brings the stencil test, colour writes and alpha cut in line with _writingMask and _maskDepth.
// Callers flush before changing either.
void Renderer::ApplyStencil() {
    glUseProgram(_program);
    if (_writingMask) {
        // Marks one level deeper only where every outer mask already lets the picture through.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, _maskDepth, 0xff);
        // A raised pixel no longer equals _maskDepth, so overlapping quads of one shape raise it
        // only once.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUniform1f(_alphaCutLocation, kMaskAlphaCut);
        return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUniform1f(_alphaCutLocation, 0.0f);
    if (_maskDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, _maskDepth, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::BeginMask() {
    Flush();
    _writingMask = true;
    ApplyStencil();
}

void Renderer::EndMaskShape() {
    Flush();
    // The flush above still runs in mask-writing state, so the whole shape reaches the stencil
    // before the flag is cleared and the new depth starts to count.
    _writingMask = false;
    ++_maskDepth;
    ApplyStencil();
}

void Renderer::PopMask() {
    Flush();
    if (_maskDepth == 0) return;
    // Every pixel at this depth lies inside the mask; lowering all deeper values to the level below undoes it
    // without drawing the shape again.
    --_maskDepth;
    glEnable(GL_STENCIL_TEST);
    // GL_LESS passes where the reference is below the stored value. Closing the second of two
    // masks lowers _maskDepth to 1, so pixels holding 2 are set to 1 and the others stay.
    glStencilFunc(GL_LESS, _maskDepth, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const glm::mat4 saved = _viewProjection;
    // With an identity matrix the corners at -1 and 1 span the viewport whatever camera is in use.
    _viewProjection = glm::mat4(1.0f);
    ApplyMatrix();
    const Vertex full[4] = {{{-1, -1, 0}, {}, 0xffffffffu, 0},
                            {{1, -1, 0}, {}, 0xffffffffu, 0},
                            {{1, 1, 0}, {}, 0xffffffffu, 0},
                            {{-1, 1, 0}, {}, 0xffffffffu, 0}};
    DrawQuad(nullptr, full);
    // Must run before the saved matrix returns, or the covering quad would be drawn through the
    // camera.
    Flush();
    _viewProjection = saved;
    ApplyMatrix();
    ApplyStencil();
}

void Renderer::BeginTarget(RenderTarget& target, Color clear) {
    Flush();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Saves the framebuffer that is bound now, not simply the window's, so targets can nest;
    // EndTarget unwinds them in reverse order.
    _targets.push_back(
        {static_cast<std::uint32_t>(framebuffer), _viewProjection, _viewport, _targetSize, _flipped, _clips});
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    _targetSize = {static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    _flipped = true;
    // The outer clip is in another target's pixels. It also has to go before glClear, which
    // respects the scissor box.
    _clips.clear();
    ApplyScissor();
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, target.Width(), target.Height());
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SetView(glm::ortho(0.0f, _targetSize.x, 0.0f, _targetSize.y), {0, 0, _targetSize.x, _targetSize.y});
}

void Renderer::EndTarget() {
    Flush();
    if (_targets.empty()) return;
    Saved saved = std::move(_targets.back());
    _targets.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, saved.framebuffer);
    // Size and flip are restored first, because ApplyScissor and SetView compute their GL
    // rectangles from them.
    _targetSize = saved.targetSize;
    _flipped = saved.flipped;
    _clips = std::move(saved.clips);
    ApplyScissor();
    ApplyStencil();
    SetView(saved.viewProjection, saved.viewport);
}

PixelImage Renderer::ReadPixels() {
    // Quads still in the queue would otherwise be missing from the picture.
    Flush();
    PixelImage image;
    image.width = static_cast<int>(_targetSize.x);
    image.height = static_cast<int>(_targetSize.y);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::vector<std::uint8_t> raw(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row) {
        // The window's rows come bottom first; a target's are already top first.
        const int from = _flipped ? row : image.height - 1 - row;
        const std::uint8_t* src = raw.data() + from * stride;
        std::uint8_t* dst = image.rgba.data() + row * stride;
        for (std::size_t i = 0; i < stride; i += 4) {
            // The window is read as opaque, which leaves its colours unchanged by the division
            // below; a target keeps its own alpha.
            const unsigned a = _flipped ? src[i + 3] : 255;
            for (int k = 0; k < 3; ++k) {
                // Undoes the premultiplication with rounding: 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 gives black instead of a division by zero, and the limit of
                // 255 catches light brighter than its coverage, as additive looks leave behind.
                dst[i + k] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (src[i + k] * 255u + a / 2) / a));
            }
            dst[i + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

}  // namespace sr
