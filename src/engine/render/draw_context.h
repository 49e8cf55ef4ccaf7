#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace sr {

class Renderer;

/// What a drawable draws with: the frame's renderer, and the conversion of a node's 2D placement into the
/// renderer's matrices.
class DrawContext {
public:
    explicit DrawContext(Renderer& renderer) : _renderer(renderer) {}

    [[nodiscard]] Renderer& GetRenderer() const { return _renderer; }
    [[nodiscard]] static glm::mat4 ToMatrix(const glm::mat3& world);

private:
    Renderer& _renderer;
};

}  // namespace sr
