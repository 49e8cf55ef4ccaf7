/*
 * Queues sprites and draws them together. Add copies an entry but holds its sprite by pointer, so
 * that sprite must live until Draw. Draw sorts, hands the camera to the renderer before the first
 * sprite, and empties the queue at the end.
 */
#include "engine/render/world_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace sr {

void WorldView::Add(const WorldSprite& sprite) {
    _sprites.push_back(sprite);
}

void WorldView::Draw(Renderer& renderer, const Camera& camera) {
    _order.resize(_sprites.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    // Indices are sorted so the entries with their matrices stay put. Layer 0 with order 5 still
    // comes before layer 1 with order 0.
    std::stable_sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        const WorldSprite& x = _sprites[a];
        const WorldSprite& y = _sprites[b];
        return x.sortingLayer != y.sortingLayer ? x.sortingLayer < y.sortingLayer : x.order < y.order;
    });
    renderer.SetView(camera);
    for (std::size_t index : _order) {
        const WorldSprite& s = _sprites[index];
        if (s.sprite == nullptr) continue;
        // The sprite's own size in world units around its pivot; a flip mirrors it about the pivot.
        const Vec2 size = s.sprite->Size();
        // A 2 by 1 sprite with pivot (0.5, 0.5) gets the rectangle (-1, -0.5, 2, 1).
        const Rect rect{-s.sprite->pivot.x * size.x, -s.sprite->pivot.y * size.y, size.x, size.y};
        const glm::mat4 world = glm::scale(s.world, glm::vec3(s.flipX ? -1 : 1, s.flipY ? -1 : 1, 1));
        renderer.DrawSprite(s.sprite, rect, world, {}, {s.color});
    }
    _sprites.clear();
}

}  // namespace sr
