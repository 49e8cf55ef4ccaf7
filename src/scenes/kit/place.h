#pragma once

#include "engine/geometry.h"

namespace sr {
class Node;
}

namespace sr::kit {

/// Where a node sits in its parent: anchors, pivot, offset and size, written the way a layout reads
/// (`Place::Top(-40, {820, 140})`). Canvas units, y up.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};  // for stretched anchors: the size beyond the anchored area (negative insets)

    static Place Center(Vec2 offset, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }
    /// Centred horizontally, its top `y` below (negative) the parent's top.
    static Place Top(float y, Vec2 size) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, size}; }
    static Place Bottom(float y, Vec2 size) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, size}; }
    static Place TopRight(Vec2 offset, Vec2 size) { return {{1, 1}, {1, 1}, {0.5f, 0.5f}, offset, size}; }
    static Place TopLeft(Vec2 offset, Vec2 size) { return {{0, 1}, {0, 1}, {0.5f, 0.5f}, offset, size}; }
    /// The parent's whole rectangle less `inset` on every side.
    static Place Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
    /// A band across the parent's width at `y` from its centre.
    static Place Row(float y, float height, float inset = 0) {
        return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-2 * inset, height}};
    }

    void ApplyTo(Node& node) const;
};

}  // namespace sr::kit
