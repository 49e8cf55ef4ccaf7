#include "scenes/kit/left_room.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace sr::kit {

namespace {

// The node never gives more than this share of its width away: icons that reach further stand over it instead.
constexpr float kMostRoom = 0.4f;

/// Widens `box` (world space) by the shown nodes of `node`'s subtree.
void Footprint(const Node& node, Rect& box, bool& any) {
    if (!node.ActiveInHierarchy()) return;
    const Rect own = node.WorldRect();
    if (!own.Empty()) {
        if (!any) {
            box = own;
            any = true;
        } else {
            const float right = std::max(box.Right(), own.Right());
            const float top = std::max(box.Top(), own.Top());
            box.x = std::min(box.x, own.x);
            box.y = std::min(box.y, own.y);
            box.width = right - box.x;
            box.height = top - box.y;
        }
    }
    for (const auto& child : node.Children()) Footprint(*child, box, any);
}

}  // namespace

void LeftRoom::OnStart() {
    _builtDelta = GetNode().SizeDelta();
    _builtPosition = GetNode().AnchoredPosition();
}

Rect LeftRoom::Built() const {
    const Node& node = GetNode();
    const Rect area = node.Parent()->LocalRect();
    const Vec2 span = node.AnchorMax() - node.AnchorMin();
    const Vec2 pivot = node.Pivot();
    const Vec2 size{area.width * span.x + _builtDelta.x, area.height * span.y + _builtDelta.y};
    const Vec2 anchor{area.x + area.width * (node.AnchorMin().x + span.x * pivot.x),
                      area.y + area.height * (node.AnchorMin().y + span.y * pivot.y)};
    return {anchor.x + _builtPosition.x - size.x * pivot.x, anchor.y + _builtPosition.y - size.y * pivot.y, size.x,
            size.y};
}

float LeftRoom::Claimed(const Rect& built) const {
    const Node* column = icons.TryGet();
    if (!column || !column->ActiveInHierarchy()) return 0;
    const Node& parent = *GetNode().Parent();
    // The height does not change with the room, so the node's present one tells which icons reach into it.
    const Rect self = GetNode().WorldRect();
    float reach = 0;
    bool reaches = false;
    for (const auto& icon : column->Children()) {
        Rect box;
        bool any = false;
        Footprint(*icon, box, any);
        if (!any || box.Top() <= self.y || box.y >= self.Top()) continue;
        const float right = parent.WorldToLocal({box.Right(), box.y}).x;
        reach = reaches ? std::max(reach, right) : right;
        reaches = true;
    }
    if (!reaches) return 0;
    return std::clamp(reach + gap - built.x, 0.0f, built.width * kMostRoom);
}

void LeftRoom::Apply(const Rect& built, float room) {
    Node& node = GetNode();
    const float scale = (built.width - room) / built.width;
    // Laid out as wide as built and taller by as much as it shrinks, it fills its old height and the rest of its
    // width; its foot stays where it was.
    node.SetSizeDelta({_builtDelta.x, _builtDelta.y + built.height * (1 / scale - 1)});
    node.SetAnchoredPosition({_builtPosition.x + room * (1 - node.Pivot().x), _builtPosition.y});
    node.SetScale(scale);
    if (Node* under = band.TryGet()) {
        const Rect area = node.Parent()->LocalRect();
        under->SetAnchors({0, 0});
        under->SetPivot({0, 0});
        under->SetAnchoredPosition({built.x - area.x, built.y - area.y});
        under->SetSizeDelta({room, built.height});
        under->SetActive(room > 0);
    }
}

void LeftRoom::OnLateFrame() {
    if (!GetNode().Parent()) return;
    const Rect built = Built();
    if (built.width <= 0 || built.height <= 0) return;
    // A window that changes size changes the height the node makes up for.
    const float room = Claimed(built);
    if (std::abs(room - _room) < 0.5f && built == _built) return;
    _room = room;
    _built = built;
    Apply(built, room);
}

}  // namespace sr::kit
