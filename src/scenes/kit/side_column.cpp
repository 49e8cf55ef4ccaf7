#include "scenes/kit/side_column.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "scenes/kit/kit.h"

namespace sr::kit {

namespace {

// The two columns run up the window's edges from just above the bottom bar to just under the header, so that a
// tall window's spare height, over the page and under it, holds icons too.
constexpr float kColumnWidth = 220;
constexpr float kColumnBottom = 215;  // over the window's foot
constexpr float kColumnTop = 180;     // under the window's top
constexpr float kSpacing = 20;
constexpr float kEdgeInset = 16;  // off the window's edge, for a caption a little wider than its icon
// Under what the column steps over; what hangs under an icon is in its footprint already.
constexpr float kClearance = kSpacing;
constexpr float kFitStep = 0.02f;

enum class Side { Left, Right };

struct Slot {
    std::string_view name;
    Side side;
    float rise = 0;  // what stands over the widget's box (a plaque on its top edge)
    float hang = 0;  // what hangs under it (a timer, a caption)
};

// Each column's widgets from its top down; the last stands lowest, beside the spin button. A widget shown later
// takes its place in this order, and the ones above it move up to make room.
constexpr std::array kSlots{
    Slot{"TournamentIcon", Side::Right},
    Slot{"TournamentLocked", Side::Right},
    Slot{"QuestIcon", Side::Right, 0, 34},
    Slot{"RewardManiaIcon", Side::Right, 0, 30},
    Slot{"FacebookConnectButton", Side::Right},
    Slot{"Target", Side::Right, 58, 0},
    // The shop stands over the wheel: beside a machine that fills the page's width the icons share the room
    // under it, and the right column holds more of them.
    Slot{"ShopButton", Side::Left, 0, 50},
    Slot{"BonusWheelButton", Side::Left, 0, 40},
    Slot{"PetButton", Side::Left},
};

const Slot* FindSlot(std::string_view name, std::size_t* rank) {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (kSlots[i].name == name) {
            *rank = i;
            return &kSlots[i];
        }
    }
    return nullptr;
}

struct Footprint {
    float rise = 0;
    float hang = 0;
};

Footprint FootprintOf(const Node& child) {
    std::size_t rank = 0;
    const Slot* slot = FindSlot(child.Name(), &rank);
    return slot ? Footprint{slot->rise, slot->hang} : Footprint{};
}

SideColumn& Column(Node& page, Side side) {
    const char* name = side == Side::Left ? "LeftColumn" : "RightColumn";
    if (Node* column = page.FindChild(name)) return *column->Get<SideColumn>();
    const float x = side == Side::Left ? 0.0f : 1.0f;
    // Stretched over the page's height; each frame reaches it to the window's foot and top (Reach).
    Node& column = Box(page, name, {{x, 0}, {x, 1}, {x, 1}, {0, 0}, {kColumnWidth, 0}});
    auto& stack = column.Add<SideColumn>();
    stack.spacing = kSpacing;
    return stack;
}

const Node& Root(const Node& node) {
    const Node* top = &node;
    while (top->Parent()) top = top->Parent();
    return *top;
}

}  // namespace

void SideColumn::Reach() {
    Node& node = GetNode();
    const Node* page = node.Parent();
    if (!page) return;
    const Rect window = Root(node).WorldRect();
    const float bottom = page->WorldToLocal({window.x, window.y + kColumnBottom}).y;
    const float top = page->WorldToLocal({window.x, window.Top() - kColumnTop}).y;
    const Rect area = page->LocalRect();
    node.SetAnchoredPosition({node.AnchoredPosition().x, top - area.Top()});
    node.SetSizeDelta({kColumnWidth, std::max(0.0f, top - bottom) - area.height});
}

void SideColumn::Bands() {
    const Node& node = GetNode();
    const Rect own = node.LocalRect();
    _bands.clear();
    for (const Ref<Node>& held : avoid) {
        const Node* other = held.TryGet();
        if (!other || !other->ActiveInHierarchy()) continue;
        const Rect world = other->WorldRect();
        const Vec2 low = node.WorldToLocal(world.Min());
        const Vec2 high = node.WorldToLocal(world.Max());
        if (high.x <= own.x || low.x >= own.Right()) continue;  // beside the column, not across it
        _bands.push_back({low.y - kClearance, high.y + spacing});
    }
}

float SideColumn::Stack(float fit, bool place) {
    const Rect rect = GetNode().LocalRect();
    float bottom = rect.y;  // climbing from the column's bottom
    for (auto it = _shown.rbegin(); it != _shown.rend(); ++it) {
        Node& child = **it;
        const Vec2 size = child.Size();
        const Footprint extra = FootprintOf(child);
        // Narrowed to the column first, then shrunk with all the others.
        const float scale = fit * std::min(1.0f, size.x > rect.width ? rect.width / size.x : 1.0f);
        const float height = (size.y + extra.rise + extra.hang) * scale;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Band& band : _bands) {
                if (bottom < band.top && bottom + height > band.bottom) {
                    bottom = band.top;
                    moved = true;
                }
            }
        }
        if (place) {
            const Vec2 pivot = child.Pivot();
            child.SetAnchors({0.5f, 0});
            child.SetScale(scale);
            // Anchored at the column's bottom centre, the scaled box standing on what hangs under it.
            const float boxBottom = bottom - rect.y + extra.hang * scale;
            child.SetAnchoredPosition({(pivot.x - 0.5f) * size.x * scale, boxBottom + pivot.y * size.y * scale});
        }
        bottom += height + spacing;
    }
    return bottom - spacing;
}

void SideColumn::Rebuild() {
    Node& node = GetNode();
    // Out to the window's edge when the page is drawn smaller than the window is wide.
    if (const Node* page = node.Parent()) {
        const float scale = page->WorldScale().x;
        const float margin = page->WorldRect().x - Root(node).WorldRect().x;
        const float outward = scale > 0 ? std::max(0.0f, margin) / scale : 0;
        const bool left = node.AnchorMin().x < 0.5f;
        const float shift = outward - kEdgeInset;
        node.SetAnchoredPosition({left ? -shift : shift, node.AnchoredPosition().y});
    }
    Reach();
    _shown.clear();
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf()) _shown.push_back(child.get());
    }
    if (_shown.empty()) {
        GiveWay();
        return;
    }
    Bands();
    const float top = node.LocalRect().Top();
    // The largest common scale whose stack ends under the column's top.
    _fit = 1;
    while (_fit > kFitStep && Stack(_fit, false) > top) _fit -= kFitStep;
    Stack(_fit, true);
    GiveWay();
}

void SideColumn::GiveWay() {
    for (const Ref<Node>& held : yield) {
        Node* picture = held.TryGet();
        if (!picture) continue;
        const Rect rect = picture->WorldRect();
        bool covered = false;
        for (const Node* child : _shown) {
            const Rect icon = child->WorldRect();
            covered = covered ||
                      (icon.x < rect.Right() && rect.x < icon.Right() && icon.y < rect.Top() && rect.y < icon.Top());
        }
        if (picture->ActiveSelf() == covered) picture->SetActive(!covered);
    }
}

Node& SideWidget(Node& page, const std::string& name, Vec2 size) {
    std::size_t rank = 0;
    const Slot* slot = FindSlot(name, &rank);
    if (!slot) throw std::logic_error("no side widget \"" + name + "\" in the page's columns");
    Node& column = Column(page, slot->side).GetNode();
    Node& node = Box(column, name, Place::Center({0, 0}, size));
    // Before the first widget that comes later in the column's order.
    std::size_t index = 0;
    for (const auto& child : column.Children()) {
        std::size_t other = 0;
        if (child.get() == &node || (FindSlot(child->Name(), &other) && other > rank)) break;
        ++index;
    }
    node.SetSiblingIndex(index);
    return node;
}

void ShowBeside(UIElement& popup, const Node& widget, Vec2 offset) {
    Ref<const Node> held = widget;
    UIElement* shown = &popup;
    popup.onInStart.Subscribe(popup, [shown, held, offset] {
        const Node* at = held.TryGet();
        Node& node = shown->GetNode();
        const Node* page = node.Parent();
        if (!at || !page) return;
        node.SetWorldPosition(page->LocalToWorld(page->WorldToLocal(at->WorldPosition()) + offset));
    });
}

SideColumn& LeftColumn(Node& page) {
    return Column(page, Side::Left);
}
SideColumn& RightColumn(Node& page) {
    return Column(page, Side::Right);
}

}  // namespace sr::kit
