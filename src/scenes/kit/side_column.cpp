#include "scenes/kit/side_column.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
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
// The fold's button, and the tray that opens beside the column with what it holds, at full size.
constexpr Vec2 kMoreSize{120, 120};
constexpr Vec2 kMoreBadge{56, 56};
constexpr float kTrayPadding = 18;
// Between the open tray and what it keeps clear of.
constexpr float kTrayClearance = 10;
// Where a folded icon waits while the tray is shut: out of the window, below the column's foot.
constexpr float kOutOfSight = -10000;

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
    Slot{"ShopButton", Side::Left, 0, 50, 2},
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
        member.widest = size.x > 0 ? width / size.x : 1.0f;
        _members.push_back(member);
    };
    for (const auto& child : node.Children()) {
        if (child.get() != _more && child.get() != _tray && child->ActiveSelf())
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

void SideColumn::Hide(Node& icon, bool hidden) {
    std::erase_if(_hidden, [](const Ref<Node>& held) { return !held.TryGet(); });
    const auto at =
        std::find_if(_hidden.begin(), _hidden.end(), [&icon](const Ref<Node>& held) { return held.TryGet() == &icon; });
    if (hidden == (at != _hidden.end())) return;
    // Out of sight and out of reach, or back.
    icon.SetAlpha(hidden ? 0.0f : 1.0f);
    icon.SetInteractable(!hidden);
    if (hidden) {
        _hidden.emplace_back(icon);
    } else {
        _hidden.erase(at);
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
        const float height = kMoreSize.y * fit;
        climb(height);
        if (place && _more) {
            _more->SetAnchors({0.5f, 0});
            _more->SetScale(fit);
            _more->SetAnchoredPosition({0, bottom - rect.y + height / 2});
        }
        bottom += height + spacing;
    }
    return bottom - spacing;
}

float SideColumn::TrayStack(float scale, float bottom, float x, bool place) {
    // Along the column the fold's button stands in the tray, over its plate, and its icons go round it.
    const bool round = x == 0 && _more;
    Band more{0, 0};
    if (round) {
        const float centre = _more->AnchoredPosition().y + GetNode().LocalRect().y;
        const float half = kMoreSize.y * _more->Scale().y / 2;
        more = {centre - half - spacing, centre + half + spacing};
    }
    // An icon too tall for the room under the button goes over it, and leaves that room to a later one that fits,
    // so that a crowded tray does not shrink its icons for a gap it leaves empty.
    float low = bottom + kTrayPadding;
    float high = round ? std::max(low, more.top) : low;
    float top = low;
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        if (!it->folded) continue;
        const float each = TrayScale(*it, scale, x);
        const float height = it->height * each;
        const bool under = !round || low + height <= more.bottom;
        float& at = under ? low : high;
        if (place) Put(*it, x, at, each);
        top = std::max(top, at + height);
        at += height + spacing;
    }
    // A plate that ends beside the button reaches over it, so that the button stands on it whole.
    if (round && top + kTrayPadding > more.bottom && top < more.top) top = more.top - kTrayPadding;
    return top + kTrayPadding;
}

float SideColumn::TrayScale(const Member& member, float scale, float x) const {
    // Along the column the plate keeps to the column's width, give or take half its margins, so that it stays
    // off what stands beside the column.
    const float width = member.node->Size().x;
    const float room = x == 0 && width > 0 ? (kColumnWidth - kTrayPadding) / width : member.widest;
    return std::min({scale, member.widest, room});
}

float SideColumn::TrayWidth(float scale, float x) const {
    float widest = 0;
    for (const Member& member : _members) {
        if (member.folded) widest = std::max(widest, member.node->Size().x * TrayScale(member, scale, x));
    }
    return std::max(widest, kColumnWidth - kTrayPadding) + 2 * kTrayPadding;
}

void SideColumn::TrayGaps(float x, float width) {
    const Node& node = GetNode();
    const Rect own = node.LocalRect();
    const float centre = own.x + own.width / 2 + x;
    std::vector<Band> blocked;
    const auto block = [&](const Node* other) {
        if (!other || !other->ActiveInHierarchy()) return;
        const Rect world = other->WorldRect();
        const Vec2 low = node.WorldToLocal(world.Min());
        const Vec2 high = node.WorldToLocal(world.Max());
        if (high.x <= centre - width / 2 || low.x >= centre + width / 2) return;
        blocked.push_back({low.y - kTrayClearance, high.y + kTrayClearance});
    };
    for (const Ref<Node>& held : keepClear) block(held.TryGet());
    // Along the column it may stand on what the column's icons step over; beside it, on none of that.
    if (x != 0) {
        for (const Ref<Node>& held : avoid) block(held.TryGet());
    }
    std::sort(blocked.begin(), blocked.end(), [](const Band& a, const Band& b) { return a.bottom < b.bottom; });
    _gaps.clear();
    float free = own.y;
    for (const Band& band : blocked) {
        if (band.bottom > free) _gaps.push_back({free, std::min(band.bottom, own.Top())});
        free = std::max(free, band.top);
    }
    if (free < own.Top()) _gaps.push_back({free, own.Top()});
}

bool SideColumn::Under(const Node& icon, const Rect& tray) const {
    const Node& node = GetNode();
    const Rect world = icon.WorldRect();
    const Vec2 low = node.WorldToLocal(world.Min());
    const Vec2 high = node.WorldToLocal(world.Max());
    return low.x < tray.Right() && tray.x < high.x && low.y < tray.Top() && tray.y < high.y;
}

SideColumn::TrayPlace SideColumn::ChooseTray() {
    const Node& node = GetNode();
    const Rect rect = node.LocalRect();
    const bool left = node.AnchorMin().x < 0.5f;
    const float moreFoot = _more->AnchoredPosition().y - kMoreSize.y * _more->Scale().y / 2 + rect.y;
    TrayPlace best;
    float bestDistance = 0;
    bool found = false;
    // Beside the column, towards the window's middle, rising from the foot of the fold's button; or along the
    // column from its foot, round the button.
    for (const float x : {left ? kColumnWidth : -kColumnWidth, 0.0f}) {
        const float width = TrayWidth(_grow, x);
        TrayGaps(x, width);
        for (const Band& gap : _gaps) {
            const float from = x == 0 ? gap.bottom : 0;
            const auto height = [&](float scale) { return TrayStack(scale, from, x, false) - from; };
            float scale = _grow;
            while (scale > kFitStep && height(scale) > gap.top - gap.bottom) scale -= kFitStep;
            const float tall = height(scale);
            if (tall > gap.top - gap.bottom) continue;
            const float wanted = x == 0 ? gap.bottom : moreFoot;
            const float bottom = std::clamp(wanted, gap.bottom, gap.top - tall);
            const Rect tray{rect.x + rect.width / 2 + x - width / 2, bottom, width, tall};
            std::size_t covered = 0;
            for (const Member& member : _members) {
                if (!member.folded && Under(*member.node, tray)) ++covered;
            }
            const float distance = std::abs(bottom - wanted);
            const bool better = !found || scale > best.scale + kFitStep / 2 ||
                                (scale > best.scale - kFitStep / 2 &&
                                 (covered < best.covered || (covered == best.covered && distance < bestDistance)));
            if (!better) continue;
            best = {x, bottom, scale, tall, covered};
            bestDistance = distance;
            found = true;
        }
    }
    if (found) return best;
    // No room anywhere: along the column from its foot, as large as its height allows.
    float scale = _grow;
    while (scale > kFitStep && TrayStack(scale, rect.y, 0, false) > rect.Top()) scale -= kFitStep;
    return {0, rect.y, scale, TrayStack(scale, rect.y, 0, false) - rect.y, 0};
}

void SideColumn::PlaceFolded() {
    Node& node = GetNode();
    const Rect rect = node.LocalRect();
    const bool open = _open && _foldedCount > 0 && _more;
    const TrayPlace tray = open ? ChooseTray() : TrayPlace{};
    const float width = open ? TrayWidth(tray.scale, tray.x) : 0;
    const Rect area{rect.x + rect.width / 2 + tray.x - width / 2, tray.bottom, width, tray.height};
    for (const Member& member : _members) {
        if (!member.folded) {
            // What the open tray stands on waits under it, out of reach.
            Hide(*member.node, open && Under(*member.node, area));
            continue;
        }
        Hide(*member.node, !open);
        if (!open) Put(member, 0, kOutOfSight, std::min(_lowest, member.widest));
    }
    if (open) TrayStack(tray.scale, tray.bottom, tray.x, true);
    if (!_tray) return;
    _tray->SetActive(open);
    if (!open) return;
    _tray->SetAnchors({0.5f, 0});
    _tray->SetSize({width, tray.height});
    _tray->SetAnchoredPosition({tray.x, tray.bottom - rect.y + tray.height / 2});
}

void SideColumn::MakeFold() {
    if (_more) return;
    Node& node = GetNode();
    // Behind the icons it holds, which come later in the column's children.
    _tray = &Plaque(node, "Tray", Place::Center({0, 0}, {kColumnWidth, kColumnWidth}), true);
    // It takes the taps between its icons, so that they reach nothing under it.
    if (auto* plate = _tray->Get<Image>()) plate->raycastTarget = true;
    _tray->SetAsFirstSibling();
    _tray->SetActive(false);
    Button& more = PictureButton(node, "More", "button_more", Place::Center({0, 0}, kMoreSize));
    _more = &more.GetNode();
    _more->SetSiblingIndex(1);
    Badge(*_more, "Folded", Place::TopRight({-8, -8}, kMoreBadge), 1);
    more.AddListener(*this, [this] { SetFoldOpen(!_open); });
}

void SideColumn::SetFoldOpen(bool open) {
    open = open && _foldedCount > 0;
    if (open == _open) return;
    _open = open;
    _pressedInTray = false;
    if (open) {
        WatchTaps();
    } else {
        _taps.Dispose();
    }
}

void SideColumn::WatchTaps() {
    // Heard before any button hears the press, which still goes on to whatever it is on: a tap on the spin
    // button outside the tray shuts it and spins.
    _taps = GetEngine().GetInput().primaryDown.Subscribe(*this, [this](Vec2 canvas) {
        const auto on = [canvas](const Node* part) {
            return part && part->ActiveInHierarchy() && part->WorldRect().Contains(canvas);
        };
        if (on(_more)) return;  // its own click shuts the tray
        if (on(_tray)) {
            _pressedInTray = true;
            return;
        }
        SetFoldOpen(false);
    });
}

void SideColumn::TakeTap() {
    if (!_open || !_pressedInTray) return;
    Input& input = GetEngine().GetInput();
    if (!input.PrimaryWentUp()) return;
    _pressedInTray = false;
    // Let go on one of its icons, which has opened what it stands for by now; on the tray's own plate the tray
    // stays.
    const Vec2 at = input.PrimaryPosition();
    if (!_tray->WorldRect().Contains(at)) return;
    const Node* hit = input.HitTest(at);
    if (hit && hit != _tray) SetFoldOpen(false);
}

void SideColumn::OnLateFrame() {
    TakeTap();
    Rebuild();
}

void SideColumn::Release() {
    for (Guest& guest : _guests) {
        Node* icon = guest.node.TryGet();
        if (!icon || !guest.taken) continue;
        guest.taken = false;
        icon->SetAnchoredPosition(guest.home);
        icon->SetScale(guest.homeScale);
        Hide(*icon, false);
    }
    SetFoldOpen(false);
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
    if (_foldedCount > 0) MakeFold();
    if (_more) {
        _more->SetActive(_foldedCount > 0);
        if (Node* count = _more->Find("Folded/Count")) {
            if (auto* label = count->Get<Label>()) label->SetText(std::to_string(_foldedCount));
        }
    }
    if (_foldedCount == 0) SetFoldOpen(false);
    const float top = node.LocalRect().Top();
    // The largest common scale whose stack ends under the column's top.
    _fit = _grow;
    while (_fit > kFitStep && Stack(_fit, false) > top) _fit -= kFitStep;
    Stack(_fit, true);
    PlaceFolded();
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
            if (!member.folded || _open) covered = covered || covers(*member.node);
        }
        if (_more && _more->ActiveSelf()) covered = covered || covers(*_more);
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
