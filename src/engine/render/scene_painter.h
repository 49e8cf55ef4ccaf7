#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/scene/draw_list.h"

namespace sr {

class Engine;
class Node;
class Renderer;

/// Draws every active scene's visible drawables onto the canvas, in the draw list's order, cutting them to their
/// clips, inside a frame the caller has begun. Reuses its list, so a frame where nothing changes allocates nothing.
class ScenePainter {
public:
    void Paint(const Engine& engine, Renderer& renderer);
    [[nodiscard]] const DrawList& List() const { return _list; }

private:
    DrawList _list;
    std::vector<const Node*> _masks;
};

}  // namespace sr
