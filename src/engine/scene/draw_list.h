#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/geometry.h"

namespace sr {

class Drawable;
class Engine;
class Node;

/// One drawable as it is to be drawn this frame.
struct DrawItem {
    const Drawable* drawable = nullptr;
    const Node* node = nullptr;
    const glm::mat3* world = nullptr;  // node space to the root's space (the canvas unless `view` is set)
    const glm::mat3* view = nullptr;   // root space to canvas for a world seen through a camera, else null
    float alpha = 1;                   // the product of the group alphas above, times the drawable's colour alpha
    Rect clip;                         // on the canvas; meaningful when `clipped`
    bool clipped = false;
    int order = 0;  // sorting order of the canvas it belongs to
};

/// The visible drawables of every active scene in draw order: each tree depth-first, parents before children.
/// Roots and canvases that override sorting are layers drawn by their sorting order (0 without one), in scene and
/// tree order among equals. Built again each frame into the same storage, so a steady frame allocates nothing.
/// Hit testing walks it backwards.
class DrawList {
public:
    void Build(const Engine& engine);
    [[nodiscard]] std::span<const DrawItem> Items() const { return _items; }

private:
    struct Deferred {
        const Node* node;
        int order;
        std::size_t sequence;
        float alpha;
        Rect clip;
        bool clipped;
        const glm::mat3* view;
    };
    void Visit(const Node& node, float alpha, Rect clip, bool clipped, int order, bool root, const glm::mat3* view);
    std::vector<DrawItem> _items;
    std::vector<Deferred> _deferred;
};

}  // namespace sr
