#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/geometry.h"
#include "engine/render/sprite.h"

namespace sr {

struct Camera;
class Renderer;

/// A sprite of a world scene: placed by a full 3D matrix (a top-down world lies in the x-z plane), drawn after
/// every sprite of a lower sorting layer, and within a layer by order; equal ones keep the order they came in.
struct WorldSprite {
    const Sprite* sprite = nullptr;
    glm::mat4 world{1.0f};
    Color color = Color::White();
    int sortingLayer = 0;
    int order = 0;
    bool flipX = false;
    bool flipY = false;
};

/// Collects a frame's world sprites and draws them through a camera in sorting order. Its storage is kept
/// between frames.
class WorldView {
public:
    void Add(const WorldSprite& sprite);
    /// Draws what was added through `camera` and empties the view.
    void Draw(Renderer& renderer, const Camera& camera);
    [[nodiscard]] std::size_t Count() const { return _sprites.size(); }

private:
    std::vector<WorldSprite> _sprites;
    std::vector<std::size_t> _order;
};

}  // namespace sr
