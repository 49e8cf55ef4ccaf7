#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/geometry.h"
#include "engine/render/sprite_mesh.h"
#include "engine/render/texture.h"

namespace sr {

struct Camera;
class RenderTarget;

/// A corner of a quad as the card sees it: position, texture coordinate, premultiplied colour and effect bytes.
struct Vertex {
    glm::vec3 position;
    Vec2 uv;
    std::uint32_t color;   // premultiplied RGBA, one byte each, red first
    std::uint32_t effect;  // grey amount, darkening, texture slot, unused
};

/// How a quad is coloured: its tint (straight alpha), and how far it turns grey (0..1) and darker (0..1).
/// An `additive` look adds its light to what is under it, as sparks and glows do.
struct DrawLook {
    Color color = Color::White();
    float grey = 0;
    float darken = 0;
    bool additive = false;
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    friend bool operator==(const FrameStats&, const FrameStats&) = default;
};

/// The one renderer: it batches quads from every view into as few draw calls as it can (up to four textures a
/// batch) and breaks a batch only where the clip, mask, target or camera changes. Premultiplied alpha throughout.
/// Needs a current GL ES 3 context; one per window. Nothing is allocated per frame once buffers have grown.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame on the window's own framebuffer, clearing all of it (side bars included) to `clear`.
    void BeginFrame(Vec2 screenPixels, Color clear);
    /// Draws what follows through `camera`, inside its viewport of the current target.
    void SetView(const Camera& camera);
    /// As above, with a ready matrix and a viewport in pixels of the current target (y up).
    void SetView(const glm::mat4& viewProjection, Rect viewportPixels);
    void EndFrame();
    /// Waits until the card has drawn everything asked of it, so that a frame's time can be measured whole.
    void Finish();

    void DrawSprite(const Sprite* sprite, Rect rect, const glm::mat4& world, const ImageShape& shape,
                    const DrawLook& look);
    void DrawMesh(const Texture* texture, std::span<const MeshQuad> quads, const glm::mat4& world,
                  const DrawLook& look);
    /// A rectangle shaded from `bottom` to `top`.
    void DrawGradient(Rect rect, const glm::mat4& world, Color bottom, Color top);
    /// Four corners counter-clockwise from the bottom-left, already in world space.
    void DrawQuad(const Texture* texture, std::span<const Vertex, 4> corners);

    /// Clips what follows to the screen-aligned box around `rect` (nested clips intersect).
    void PushClipRect(Rect rect, const glm::mat4& world);
    void PopClipRect();

    /// What is drawn between BeginMask and EndMaskShape forms a mask (where its alpha reaches 0.5) and is not
    /// seen; what follows, until PopMask, shows only inside every open mask.
    void BeginMask();
    void EndMaskShape();
    void PopMask();

    /// Draws into `target` until EndTarget; its texture keeps rows from the top, like any uploaded picture.
    void BeginTarget(RenderTarget& target, Color clear);
    void EndTarget();

    /// The pixels of the current target (or the window), rows from the top, straight alpha.
    [[nodiscard]] PixelImage ReadPixels();

    /// Counts of the last finished frame.
    [[nodiscard]] const FrameStats& Stats() const { return _lastStats; }
    [[nodiscard]] const std::shared_ptr<Texture>& White() const { return _white; }

private:
    std::uint32_t SlotFor(std::uint32_t handle);
    void Flush();
    void ApplyScissor();
    void ApplyMatrix();
    void ApplyStencil();
    void Append(std::span<const Vertex, 4> corners, std::uint32_t slot);

    std::uint32_t _program = 0, _vao = 0, _vbo = 0, _ibo = 0;
    int _matrixLocation = -1, _alphaCutLocation = -1;
    std::shared_ptr<Texture> _white;

    std::vector<Vertex> _vertices;
    std::uint32_t _textures[4] = {};
    int _textureCount = 0;

    glm::mat4 _viewProjection{1.0f};
    Rect _viewport;
    Vec2 _targetSize;
    bool _flipped = false;
    std::vector<Rect> _clips;

    int _maskDepth = 0;
    bool _writingMask = false;

    struct Saved {
        std::uint32_t framebuffer;
        glm::mat4 viewProjection;
        Rect viewport;
        Vec2 targetSize;
        bool flipped;
        std::vector<Rect> clips;
    };
    std::vector<Saved> _targets;

    FrameStats _stats, _lastStats;
};

}  // namespace sr
