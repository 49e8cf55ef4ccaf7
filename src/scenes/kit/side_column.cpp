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
// Smaller than this an icon is hard to read and to hit with a finger; the column folds icons away instead.
constexpr float kMinFit = 0.75f;

enum class Side { Left, Right };

struct Slot {
    std::string_view name;
    Side side;
    float rise = 0;  // what stands over the widget's box (a plaque over its top edge)
    float hang = 0;  // what hangs under it (a timer, a caption)
    int fold = 0;    // a crowded column folds away the lowest first
};

// Each column's widgets from its top down; the last stands lowest, beside the spin button. A widget shown later
// takes its place in this order, and the ones above it move up to make room. The offers' icons and videos are the
// screen's own, hosted by the slot page's columns. What folds last is what runs out, the offers and their videos,
// then what a player looks for most: the card of the next target, which belongs to the machine and says whom a
// raid hits, then the quests.
constexpr std::array kSlots{
    Slot{"MoneyVideo", Side::Right, 0, 30, 7},
    Slot{"VipIcons", Side::Right, 0, 46, 8},
    Slot{"TournamentIcon", Side::Right, 0, 0, 4},
    Slot{"TournamentLocked", Side::Right, 0, 0, 2},
    Slot{"QuestIcon", Side::Right, 0, 34, 5},
    Slot{"RewardManiaIcon", Side::Right, 0, 30, 3},
    Slot{"FacebookConnectButton", Side::Right, 0, 0, 1},
    Slot{"Target", Side::Right, 74, 0, 6},  // the bet's line over the card
    Slot{"EnergyVideo", Side::Left, 0, 30, 3},
    Slot{"OfferIcons", Side::Left, 0, 46, 4},
    // The shop stands over the wheel: beside a machine that fills the page's width the icons share the room
    // under it, and the right column holds more of them.
    Slot{"ShopButton", Side::Left, 0, 0, 2},  // its caption stands inside its box
    Slot{"BonusWheelButton", Side::Left, 0, 40, 0},
    Slot{"PetButton", Side::Left, 0, 0, 1},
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

SideColumn& Column(Node& page, Side side) {
    const char* name = side == Side::Left ? "LeftColumn" : "RightColumn";
    if (Node* column = page.FindChild(name)) return *column->Get<SideColumn>();
    const float x = side == Side::Left ? 0.0f : 1.0f;
    // Stretched over the page's height; each frame reaches it to the window's foot and top (Reach).
    Node& column = Box(page, name, {{x, 0}, {x, 1}, {x, 1}, {0, 0}, {kColumnWidth, 0}});
    auto& stack = column.Add<SideColumn>();
    stack.spacing = kSpacing;
    stack.minFit = kMinFit;
    return stack;
}

const Node& Root(const Node& node) {
    const Node* top = &node;
    while (top->Parent()) top = top->Parent();
    return *top;
}

// The span of what a hosted icon holds that shows, from the top of its highest shown child to the foot of its
// lowest, in its own space; empty while nothing in it shows.
struct Span {
    float top = 0, bottom = 0;
};
Span Shown(const Node& guest) {
    Span span;
    if (!guest.ActiveInHierarchy()) return span;
    bool any = false;
    for (const auto& child : guest.Children()) {
        if (!child->ActiveSelf()) continue;
        const Rect rect = child->LocalRect();
        const float y = child->LocalPosition().y, scale = child->Scale().y;
        const float top = y + rect.Top() * scale, bottom = y + rect.y * scale;
        span.top = any ? std::max(span.top, top) : top;
        span.bottom = any ? std::min(span.bottom, bottom) : bottom;
        any = true;
    }
    return span;
}

// Whether a shown child of `icon` stands wholly over its box, as the bet's line over the target card does while
// the bet multiplies; what only reaches over a corner (a badge, a glow) does not count.
bool RisesOver(const Node& icon) {
    const float top = icon.LocalRect().Top();
    for (const auto& child : icon.Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->LocalPosition().y + child->LocalRect().y * child->Scale().y >= top) return true;
    }
    return false;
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

void SideColumn::Host(Node& icon, std::string_view slot) {
    std::size_t rank = 0;
    if (!FindSlot(slot, &rank))
        throw std::logic_error("no side widget \"" + std::string(slot) + "\" in the page's columns");
    _guests.push_back({icon, rank});
}

void SideColumn::Gather() {
    Node& node = GetNode();
    const float width = node.LocalRect().width;
    _members.clear();
    const auto add = [&](Node& icon, Guest* guest, std::size_t rank, float height) {
        std::size_t found = 0;
        const Slot* slot = guest ? &kSlots[rank] : FindSlot(icon.Name(), &found);
        const Vec2 size = icon.Size();
        Member member;
        member.node = &icon;
        member.guest = guest;
        member.rank = guest ? rank : (slot ? found : 0);
        member.hang = slot ? slot->hang : 0;
        member.height = height + (slot ? slot->rise + slot->hang : 0);
        // The stack keeps the room over an icon whether or not something stands in it, so that it does not move
        // as that comes and goes; the tray, open for a moment, takes only what shows.
        member.trayHeight = member.height - (slot && !guest && !RisesOver(icon) ? slot->rise : 0);
        member.widest = size.x > 0 ? width / size.x : 1.0f;
        _members.push_back(member);
    };
    for (const auto& child : node.Children()) {
        if (child.get() != _fold.More() && child.get() != _fold.Plate() && child->ActiveSelf())
            add(*child, nullptr, 0, child->Size().y);
    }
    for (Guest& guest : _guests) {
        Node* icon = guest.node.TryGet();
        if (!icon) continue;
        if (!guest.taken) {
            guest.taken = true;
            guest.home = icon->AnchoredPosition();
            guest.homeScale = icon->Scale();
        }
        const Span span = Shown(*icon);
        if (span.top <= span.bottom) continue;
        add(*icon, &guest, guest.rank, span.top - span.bottom);
        _members.back().above = icon->LocalRect().Top() - span.top;
    }
    // In rank order, ties as gathered. A column holds a handful: an insertion sort takes no buffer each frame,
    // which std::stable_sort would.
    for (std::size_t i = 1; i < _members.size(); ++i) {
        for (std::size_t j = i; j > 0 && _members[j].rank < _members[j - 1].rank; --j) {
            std::swap(_members[j], _members[j - 1]);
        }
    }
}

void SideColumn::Fold() {
    for (Member& member : _members) member.folded = false;
    _foldedCount = 0;
    const float top = GetNode().LocalRect().Top();
    if (minFit <= 0 || Stack(_lowest, false) <= top) return;
    // The least needed first, until what is left and the fold's button fit; the last one stays, smaller if need be.
    while (_foldedCount + 1 < _members.size()) {
        Member* next = nullptr;
        for (Member& member : _members) {
            if (!member.folded && (!next || kSlots[member.rank].fold < kSlots[next->rank].fold)) next = &member;
        }
        next->folded = true;
        ++_foldedCount;
        if (Stack(_lowest, false) <= top) break;
    }
}

void SideColumn::Put(const Member& member, float x, float bottom, float scale) {
    Node& node = GetNode();
    Node& icon = *member.node;
    const Vec2 size = icon.Size();
    const Vec2 pivot = icon.Pivot();
    if (!member.guest) {
        // Anchored at the column's bottom centre, the scaled box standing on what hangs under it.
        const Rect rect = node.LocalRect();
        icon.SetAnchors({0.5f, 0});
        icon.SetScale(scale);
        const float boxBottom = bottom - rect.y + member.hang * scale;
        icon.SetAnchoredPosition({x + (pivot.x - 0.5f) * size.x * scale, boxBottom + pivot.y * size.y * scale});
        return;
    }
    // A hosted icon keeps its own parent: the same place, reckoned on the canvas. What shows in it stands in the
    // stack; its box reaches over that by the room its hidden children leave.
    const Node* parent = icon.Parent();
    const float world = node.WorldScale().x * scale;
    const float local = parent && parent->WorldScale().x > 0 ? world / parent->WorldScale().x : world;
    icon.SetScale(local);
    const float shown = member.height - kSlots[member.rank].rise - member.hang;
    const Rect rect = node.LocalRect();
    const Vec2 foot = node.LocalToWorld({rect.x + rect.width / 2 + x, bottom + member.hang * scale});
    const float boxTop = foot.y + (shown + member.above) * world;
    icon.SetWorldPosition({foot.x + (pivot.x - 0.5f) * size.x * world, boxTop - (1 - pivot.y) * size.y * world});
}

float SideColumn::Stack(float fit, bool place) {
    const Rect rect = GetNode().LocalRect();
    float bottom = rect.y;  // climbing from the column's bottom
    const auto climb = [&](float height) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const Band& band : _bands) {
                if (bottom < band.top && bottom + height > band.bottom) {
                    bottom = band.top;
                    moved = true;
                }
            }
        }
    };
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        if (it->folded) continue;
        // Shrunk with all the others, and further where the column is narrower than the icon.
        const float scale = std::min(fit, it->widest);
        const float height = it->height * scale;
        climb(height);
        if (place) Put(*it, 0, bottom, scale);
        bottom += height + spacing;
    }
    if (_foldedCount > 0) {
        const float height = FoldTray::kButtonSize.y * fit;
        climb(height);
        if (Node* more = _fold.More(); place && more) {
            more->SetAnchors({0.5f, 0});
            more->SetScale(fit);
            more->SetAnchoredPosition({0, bottom - rect.y + height / 2});
        }
        bottom += height + spacing;
    }
    return bottom - spacing;
}

void SideColumn::OnLateFrame() {
    _fold.TakeTap();
    Rebuild();
}

void SideColumn::Release() {
    for (Guest& guest : _guests) {
        Node* icon = guest.node.TryGet();
        if (!icon || !guest.taken) continue;
        guest.taken = false;
        icon->SetAnchoredPosition(guest.home);
        icon->SetScale(guest.homeScale);
        _fold.Hide(*icon, false);
    }
    _fold.SetOpen(false);
}

void SideColumn::OnDisable() {
    Release();
}

void SideColumn::OnDestroy() {
    Release();
}

void SideColumn::Rebuild() {
    Node& node = GetNode();
    // Out to the window's edge when the page is drawn smaller than the window is wide.
    if (const Node* page = node.Parent()) {
        const float scale = page->WorldScale().x;
        // The smallest size holds on the window, not on a page drawn smaller: there the icons stand larger than
        // the page's own units, as large as that size and no larger, so their captions stay in the window.
        _lowest = scale > 0 ? minFit / scale : minFit;
        _grow = std::max(1.0f, _lowest);
        const float margin = page->WorldRect().x - Root(node).WorldRect().x;
        const float outward = scale > 0 ? std::max(0.0f, margin) / scale : 0;
        const bool left = node.AnchorMin().x < 0.5f;
        const float shift = outward - kEdgeInset;
        node.SetAnchoredPosition({left ? -shift : shift, node.AnchoredPosition().y});
    }
    Reach();
    Gather();
    Bands();
    Fold();
    _fold.Show(_foldedCount);
    const float top = node.LocalRect().Top();
    // The largest common scale whose stack ends under the column's top.
    _fit = _grow;
    while (_fit > kFitStep && Stack(_fit, false) > top) _fit -= kFitStep;
    Stack(_fit, true);
    _fold.Arrange();
    GiveWay();
}

void SideColumn::GiveWay() {
    for (const Ref<Node>& held : yield) {
        Node* picture = held.TryGet();
        if (!picture) continue;
        const Rect rect = picture->WorldRect();
        bool covered = false;
        const auto covers = [&rect](const Node& shown) {
            const Rect icon = shown.WorldRect();
            return icon.x < rect.Right() && rect.x < icon.Right() && icon.y < rect.Top() && rect.y < icon.Top();
        };
        for (const Member& member : _members) {
            if (!member.folded || _fold.Open()) covered = covered || covers(*member.node);
        }
        if (const Node* more = _fold.More(); more && more->ActiveSelf()) covered = covered || covers(*more);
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
