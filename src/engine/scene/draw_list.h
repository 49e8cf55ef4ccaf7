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
    const glm::mat3* world = nullptr;  // node space to canvas
    float alpha = 1;                   // the product of the group alphas above, times the drawable's colour alpha
    Rect clip;                         // on the canvas; meaningful when `clipped`
    bool clipped = false;
    int order = 0;  // sorting order of the canvas it belongs to
};

/// The visible drawables of every active scene in draw order: scenes in load order, each tree depth-first, parents
/// before children; canvases that override sorting are drawn later by their order. Built again each frame into
/// the same storage, so a steady frame allocates nothing. Hit testing walks it backwards.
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
    };
    void Visit(const Node& node, float alpha, Rect clip, bool clipped, int order, bool root);
    std::vector<DrawItem> _items;
    std::vector<Deferred> _deferred;
};

}  // namespace sr
