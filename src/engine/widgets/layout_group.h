#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/scene/component.h"

namespace sr {

/// Places a node's active children one after another (a row, a column) or in a grid, skipping inactive ones.
/// It lays out again every late frame, and at once on `Rebuild`, so code that reads positions right after
/// filling a list can have them.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical, Grid };

    Axis axis = Axis::Vertical;
    Borders padding;
    float spacing = 0;
    Vec2 gridSpacing{0, 0};
    Vec2 cellSize{100, 100};  // grid
    int columns = 0;          // grid: 0 fits as many as the width takes
    /// Where the block sits inside the rectangle when it is smaller: 0..1 from the left and from the bottom.
    Vec2 childAlignment{0, 1};
    /// Rows and columns: stretch each child across the other axis.
    bool controlCrossSize = false;
    /// Rows and columns: children keep their order along the axis, top to bottom or left to right.
    bool reverse = false;

    void Rebuild();
    /// The size the children need along with the padding.
    [[nodiscard]] Vec2 PreferredSize() const;

protected:
    void OnLateFrame() override { Rebuild(); }

private:
    std::vector<Node*> _order;
};

/// Sizes its node to what it holds: a layout group's preferred size, else a label's text.
class SizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = true;

    void Rebuild();

protected:
    void OnLateFrame() override { Rebuild(); }
};

/// Lays out `node` and everything under it now: inner groups first, so outer ones see their sizes.
void RebuildLayoutNow(Node& node);

}  // namespace sr
