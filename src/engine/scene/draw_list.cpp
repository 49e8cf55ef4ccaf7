/*
 * Flattens the trees of the active scenes into one list of draw items. Build queues the roots as
 * layers and visits them by order; Visit walks down a layer, adding drawables and queueing nested
 * canvases that sort themselves as further layers. Items point into nodes, components and
 * canvases, so they hold only while those live.
 */
#include "engine/scene/draw_list.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/drawable.h"

namespace sr {

namespace {

// Rectangles that do not meet give a width or height of 0, not a negative one: x spans 0 to 10 and
// 20 to 25 give width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void DrawList::Build(const Engine& engine) {
    _items.clear();
    _deferred.clear();
    // Every root and every canvas that sorts itself is a layer; layers go lowest order first, in tree order
    // among equals, so a world scene can sit behind the interface whatever the order the scenes loaded in.
    for (const auto& scene : engine.Scenes()) {
        if (!scene->Active()) continue;
        for (const auto& root : scene->Roots()) {
            const Canvas* canvas = root->Get<Canvas>();
            const int order = canvas && canvas->overrideSorting ? canvas->sortingOrder : 0;
            // The list's size serves as the sequence number, so no two layers compare equal and
            // std::sort gives a fixed order.
            _deferred.push_back({root.get(), order, _deferred.size(), 1.0f, {}, false, nullptr});
        }
    }
    std::size_t next = 0;
    while (next < _deferred.size()) {
        // A visit may have queued more layers, so what is left is sorted again; layers before
        // `next` are done and stay in place.
        std::sort(_deferred.begin() + static_cast<std::ptrdiff_t>(next), _deferred.end(),
                  [](const Deferred& a, const Deferred& b) {
                      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                  });
        // This must be a copy: Visit can grow `_deferred`, which would leave a reference dangling.
        const Deferred d = _deferred[next++];
        Visit(*d.node, d.alpha, d.clip, d.clipped, d.order, true, d.view);
    }
}

void DrawList::Visit(const Node& node, float alpha, Rect clip, bool clipped, int order, bool root,
                     const glm::mat3* view) {
    if (!node.ActiveInHierarchy()) return;
    const Canvas* canvas = nullptr;
    for (const auto& c : node.Components()) {
        if (auto* found = dynamic_cast<const Canvas*>(c.get())) {
            canvas = found;
            break;
        }
    }
    if (canvas) {
        if (!canvas->Enabled()) return;
        if (canvas->overrideSorting && !root) {
            // The layer takes along the alpha, clip and view gathered so far, so its ancestors
            // still fade and clip it. It comes back with `root` set and is not queued again.
            _deferred.push_back({&node, canvas->sortingOrder, _deferred.size(), alpha, clip, clipped, view});
            return;
        }
        if (canvas->overrideSorting) order = canvas->sortingOrder;
        if (canvas->useView) view = &canvas->view;
    }
    alpha *= node.Alpha();
    if (alpha <= 0) return;
    for (const auto& c : node.Components()) {
        auto* drawable = dynamic_cast<const Drawable*>(c.get());
        if (!drawable || !drawable->Enabled()) continue;
        // The clip here is the one from above; a clipping node limits its children, not its own
        // drawables.
        _items.push_back({drawable, &node, &node.WorldMatrix(), view, alpha * drawable->color.a, clip, clipped, order});
    }
    if (node.ClipsChildren()) {
        clip = clipped ? Intersect(clip, node.WorldRect()) : node.WorldRect();
        clipped = true;
        if (clip.Empty()) return;
    }
    for (const auto& child : node.Children()) Visit(*child, alpha, clip, clipped, order, false, view);
}

}  // namespace sr
