/*
 * Lays a node's active children out in a row, a column or a grid, and sizes nodes to what they
 * hold. Rebuild takes the needed room from PreferredSize, turns what is left over into an offset
 * for the block of children, and hands the top-left corners to PlaceTopLeft. SizeFitter uses that
 * same measurement, or a label's. Both read the children's present sizes, so inner nodes have to
 * be settled before outer ones; RebuildLayoutNow sees to that by recursing first.
 */
#include "engine/widgets/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/widgets/label.h"

namespace sr {

namespace {

// Puts a child's rectangle with its top-left corner at `topLeft` of the parent's rectangle, whatever its pivot.
void PlaceTopLeft(Node& child, Vec2 topLeft, Vec2 size, const Rect& parent) {
    // With the anchor on the parent's top-left corner, positions count from there; y grows
    // upwards, so going down is negative.
    child.SetAnchors({0, 1});
    child.SetSize(size);
    const Vec2 pivot = child.Pivot();
    const Vec2 fromCorner{topLeft.x - parent.x, topLeft.y - parent.Top()};
    // The anchored position is the pivot's, not the corner's: a 100 by 40 child with its pivot at
    // (0.5, 0.5), placed right at the corner, gets (50, -20).
    child.SetAnchoredPosition({fromCorner.x + pivot.x * size.x, fromCorner.y - (1 - pivot.y) * size.y});
}

template <class F>
void ForActive(const Node& node, F&& f) {
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf()) f(*child);
    }
}

}  // namespace

Vec2 LayoutGroup::PreferredSize() const {
    const Node& node = GetNode();
    Vec2 content{0, 0};
    int count = 0;
    if (axis == Axis::Grid) {
        ForActive(node, [&](Node&) { ++count; });
        const float width = node.Size().x - padding.left - padding.right;
        // n cells take n - 1 gaps, so one gap is added to the width before dividing: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. At least 1, since the count is divided
        // by below.
        const int perRow =
            columns > 0
                ? columns
                : std::max(1, static_cast<int>(std::floor((width + gridSpacing.x) / (cellSize.x + gridSpacing.x))));
        // Rounds up: 7 children at 3 a row make (7 + 2) / 3 = 3 rows.
        const int rows = count == 0 ? 0 : (count + perRow - 1) / perRow;
        const int cols = std::min(count, perRow);
        content = {cols * cellSize.x + std::max(0, cols - 1) * gridSpacing.x,
                   rows * cellSize.y + std::max(0, rows - 1) * gridSpacing.y};
    } else {
        const bool horizontal = axis == Axis::Horizontal;
        // Sizes add up along the axis, while the largest child decides the other one.
        ForActive(node, [&](Node& child) {
            const Vec2 s = child.Size();
            if (horizontal) {
                content.x += s.x;
                content.y = std::max(content.y, s.y);
            } else {
                content.y += s.y;
                content.x = std::max(content.x, s.x);
            }
            ++count;
        });
        if (count > 1) (horizontal ? content.x : content.y) += spacing * (count - 1);
    }
    return {content.x + padding.left + padding.right, content.y + padding.top + padding.bottom};
}

void LayoutGroup::Rebuild() {
    Node& node = GetNode();
    const Rect rect = node.LocalRect();
    const Vec2 need = PreferredSize();
    // Never negative: children that need more than the rectangle start at the top-left padding and
    // run over the right and bottom.
    const Vec2 free{std::max(0.0f, rect.width - need.x), std::max(0.0f, rect.height - need.y)};
    // The top-left of the block of children inside the padding.
    const Vec2 origin{rect.x + padding.left + free.x * childAlignment.x,
                      rect.Top() - padding.top - free.y * (1 - childAlignment.y)};
    if (axis == Axis::Grid) {
        const float width = rect.width - padding.left - padding.right;
        // Has to agree with the count in PreferredSize, or the block would be aligned for another
        // shape than the one placed here.
        const int perRow =
            columns > 0
                ? columns
                : std::max(1, static_cast<int>(std::floor((width + gridSpacing.x) / (cellSize.x + gridSpacing.x))));
        int index = 0;
        ForActive(node, [&](Node& child) {
            const int row = index / perRow, col = index % perRow;
            PlaceTopLeft(child,
                         {origin.x + col * (cellSize.x + gridSpacing.x), origin.y - row * (cellSize.y + gridSpacing.y)},
                         cellSize, rect);
            ++index;
        });
        return;
    }
    const bool horizontal = axis == Axis::Horizontal;
    const float crossRoom =
        horizontal ? rect.height - padding.top - padding.bottom : rect.width - padding.left - padding.right;
    _order.clear();  // kept between frames, so a steady layout allocates nothing
    ForActive(node, [&](Node& child) { _order.push_back(&child); });
    if (reverse) std::reverse(_order.begin(), _order.end());
    float along = 0;
    for (Node* child : _order) {
        Vec2 size = child->Size();
        if (controlCrossSize) (horizontal ? size.y : size.x) = crossRoom;
        // Across the axis children are aligned one by one, not as a block. A stretched child
        // leaves no free room, so the alignment does nothing there.
        const float crossFree = std::max(0.0f, crossRoom - (horizontal ? size.y : size.x));
        const Vec2 topLeft = horizontal
                                 ? Vec2{origin.x + along, rect.Top() - padding.top - crossFree * (1 - childAlignment.y)}
                                 : Vec2{rect.x + padding.left + crossFree * childAlignment.x, origin.y - along};
        PlaceTopLeft(*child, topLeft, size, rect);
        along += (horizontal ? size.x : size.y) + spacing;
    }
}

void SizeFitter::Rebuild() {
    Node& node = GetNode();
    Vec2 want = node.Size();
    if (const auto* group = node.Get<LayoutGroup>()) {
        want = group->PreferredSize();
    } else if (const auto* label = node.Get<Label>()) {
        // When the width is fitted too the text is measured unwrapped; else it wraps to the
        // present width and its height follows from that.
        want = fitWidth ? label->PreferredSize() : label->PreferredSize(node.Size().x);
    }
    const Vec2 size = node.Size();
    node.SetSize({fitWidth ? want.x : size.x, fitHeight ? want.y : size.y});
}

void RebuildLayoutNow(Node& node) {
    for (const auto& child : node.Children()) RebuildLayoutNow(*child);
    // Goes before the fitter because a group with controlCrossSize resizes its children, which
    // changes what the fitter measures.
    if (auto* group = node.Get<LayoutGroup>()) group->Rebuild();
    if (auto* fitter = node.Get<SizeFitter>()) {
        fitter->Rebuild();
        // The fitted size moves the children of a group that grows from its top.
        if (auto* group = node.Get<LayoutGroup>()) group->Rebuild();
    }
}

}  // namespace sr
