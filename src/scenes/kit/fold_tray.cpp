#include "scenes/kit/fold_tray.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"

namespace sr::kit {

namespace {

constexpr Vec2 kBadgeSize{56, 56};
constexpr float kTrayPadding = 18;
// Between the open tray and what it keeps clear of.
constexpr float kTrayClearance = 10;
// The steps in which the open tray shrinks its icons until they fit.
constexpr float kScaleStep = 0.02f;
// Where a folded icon waits while the tray is shut: out of the window, below the column's foot.
constexpr float kOutOfSight = -10000;

}  // namespace

float FoldTray::ColumnWidth() const {
    return _column.GetNode().LocalRect().width;
}

void FoldTray::Hide(Node& icon, bool hidden) {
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

float FoldTray::Stack(float scale, float bottom, float x, bool place) {
    // Along the column the fold's button stands in the tray, over its plate, and its icons go round it.
    const bool round = x == 0 && _more;
    Band more{0, 0};
    if (round) {
        const float centre = _more->AnchoredPosition().y + _column.GetNode().LocalRect().y;
        const float half = kButtonSize.y * _more->Scale().y / 2;
        more = {centre - half - _column.spacing, centre + half + _column.spacing};
    }
    // An icon too tall for the room under the button goes over it, and leaves that room to a later one that fits,
    // so that a crowded tray does not shrink its icons for a gap it leaves empty.
    float low = bottom + kTrayPadding;
    float high = round ? std::max(low, more.top) : low;
    float top = low;
    for (auto it = _column._members.rbegin(); it != _column._members.rend(); ++it) {
        if (!it->folded) continue;
        const float each = IconScale(it->node->Size().x, it->widest, scale, x);
        const float height = it->trayHeight * each;
        const bool under = !round || low + height <= more.bottom;
        float& at = under ? low : high;
        if (place) _column.Put(*it, x, at, each);
        top = std::max(top, at + height);
        at += height + _column.spacing;
    }
    // A plate that ends beside the button reaches over it, so that the button stands on it whole.
    if (round && top + kTrayPadding > more.bottom && top < more.top) top = more.top - kTrayPadding;
    return top + kTrayPadding;
}

float FoldTray::IconScale(float width, float widest, float scale, float x) const {
    // Along the column the plate keeps to the column's width, give or take half its margins, so that it stays
    // off what stands beside the column.
    const float room = x == 0 && width > 0 ? (ColumnWidth() - kTrayPadding) / width : widest;
    return std::min({scale, widest, room});
}

float FoldTray::Width(float scale, float x) const {
    float widest = 0;
    for (const SideColumn::Member& member : _column._members) {
        if (member.folded)
            widest =
                std::max(widest, member.node->Size().x * IconScale(member.node->Size().x, member.widest, scale, x));
    }
    return std::max(widest, ColumnWidth() - kTrayPadding) + 2 * kTrayPadding;
}

void FoldTray::Gaps(float x, float width) {
    const Node& node = _column.GetNode();
    const Rect own = node.LocalRect();
    const float centre = own.x + own.width / 2 + x;
    _blocked.clear();
    const auto block = [&](const Node* other) {
        if (!other || !other->ActiveInHierarchy()) return;
        const Rect world = other->WorldRect();
        const Vec2 low = node.WorldToLocal(world.Min());
        const Vec2 high = node.WorldToLocal(world.Max());
        if (high.x <= centre - width / 2 || low.x >= centre + width / 2) return;
        _blocked.push_back({low.y - kTrayClearance, high.y + kTrayClearance});
    };
    for (const Ref<Node>& held : _column.keepClear) block(held.TryGet());
    // Along the column it may stand on what the column's icons step over; beside it, on none of that.
    if (x != 0) {
        for (const Ref<Node>& held : _column.avoid) block(held.TryGet());
    }
    std::sort(_blocked.begin(), _blocked.end(), [](const Band& a, const Band& b) { return a.bottom < b.bottom; });
    _gaps.clear();
    float free = own.y;
    for (const Band& band : _blocked) {
        if (band.bottom > free) _gaps.push_back({free, std::min(band.bottom, own.Top())});
        free = std::max(free, band.top);
    }
    if (free < own.Top()) _gaps.push_back({free, own.Top()});
}

bool FoldTray::Under(const Node& icon, const Rect& tray) const {
    const Node& node = _column.GetNode();
    const Rect world = icon.WorldRect();
    const Vec2 low = node.WorldToLocal(world.Min());
    const Vec2 high = node.WorldToLocal(world.Max());
    return low.x < tray.Right() && tray.x < high.x && low.y < tray.Top() && tray.y < high.y;
}

FoldTray::TrayPlace FoldTray::Choose() {
    const Node& node = _column.GetNode();
    const Rect rect = node.LocalRect();
    const bool left = node.AnchorMin().x < 0.5f;
    const float moreFoot = _more->AnchoredPosition().y - kButtonSize.y * _more->Scale().y / 2 + rect.y;
    TrayPlace best;
    float bestDistance = 0;
    bool found = false;
    // Beside the column, towards the window's middle, rising from the foot of the fold's button; or along the
    // column from its foot, round the button.
    for (const float x : {left ? ColumnWidth() : -ColumnWidth(), 0.0f}) {
        const float width = Width(_column._grow, x);
        Gaps(x, width);
        for (const Band& gap : _gaps) {
            const float from = x == 0 ? gap.bottom : 0;
            const auto height = [&](float scale) { return Stack(scale, from, x, false) - from; };
            float scale = _column._grow;
            while (scale > kScaleStep && height(scale) > gap.top - gap.bottom) scale -= kScaleStep;
            const float tall = height(scale);
            if (tall > gap.top - gap.bottom) continue;
            const float wanted = x == 0 ? gap.bottom : moreFoot;
            const float bottom = std::clamp(wanted, gap.bottom, gap.top - tall);
            const Rect tray{rect.x + rect.width / 2 + x - width / 2, bottom, width, tall};
            std::size_t covered = 0;
            for (const SideColumn::Member& member : _column._members) {
                if (!member.folded && Under(*member.node, tray)) ++covered;
            }
            const float distance = std::abs(bottom - wanted);
            const bool better = !found || scale > best.scale + kScaleStep / 2 ||
                                (scale > best.scale - kScaleStep / 2 &&
                                 (covered < best.covered || (covered == best.covered && distance < bestDistance)));
            if (!better) continue;
            best = {x, bottom, scale, tall, covered};
            bestDistance = distance;
            found = true;
        }
    }
    if (found) return best;
    // No room anywhere: along the column from its foot, as large as its height allows.
    float scale = _column._grow;
    while (scale > kScaleStep && Stack(scale, rect.y, 0, false) > rect.Top()) scale -= kScaleStep;
    return {0, rect.y, scale, Stack(scale, rect.y, 0, false) - rect.y, 0};
}

void FoldTray::Arrange() {
    Node& node = _column.GetNode();
    const Rect rect = node.LocalRect();
    const bool open = _open && _column._foldedCount > 0 && _more;
    const TrayPlace tray = open ? Choose() : TrayPlace{};
    const float width = open ? Width(tray.scale, tray.x) : 0;
    const Rect area{rect.x + rect.width / 2 + tray.x - width / 2, tray.bottom, width, tray.height};
    for (const SideColumn::Member& member : _column._members) {
        if (!member.folded) {
            // What the open tray stands on waits under it, out of reach.
            Hide(*member.node, open && Under(*member.node, area));
            continue;
        }
        Hide(*member.node, !open);
        if (!open) _column.Put(member, 0, kOutOfSight, std::min(_column._lowest, member.widest));
    }
    if (open) Stack(tray.scale, tray.bottom, tray.x, true);
    if (!_tray) return;
    _tray->SetActive(open);
    if (!open) return;
    _tray->SetAnchors({0.5f, 0});
    _tray->SetSize({width, tray.height});
    _tray->SetAnchoredPosition({tray.x, tray.bottom - rect.y + tray.height / 2});
}

void FoldTray::Show(std::size_t folded) {
    if (folded > 0) Make();
    if (_more) {
        _more->SetActive(folded > 0);
        if (Node* count = _more->Find("Folded/Count")) {
            if (auto* label = count->Get<Label>()) label->SetText(std::to_string(folded));
        }
    }
    if (folded == 0) SetOpen(false);
}

void FoldTray::Make() {
    if (_more) return;
    Node& node = _column.GetNode();
    // Behind the icons it holds, which come later in the column's children.
    _tray = &Plaque(node, "Tray", Place::Center({0, 0}, {ColumnWidth(), ColumnWidth()}), true);
    // It takes the taps between its icons, so that they reach nothing under it.
    if (auto* plate = _tray->Get<Image>()) plate->raycastTarget = true;
    _tray->SetAsFirstSibling();
    _tray->SetActive(false);
    Button& more = PictureButton(node, "More", "button_more", Place::Center({0, 0}, kButtonSize));
    _more = &more.GetNode();
    _more->SetSiblingIndex(1);
    Badge(*_more, "Folded", Place::TopRight({-8, -8}, kBadgeSize), 1);
    more.AddListener(_column, [this] { SetOpen(!_open); });
}

void FoldTray::SetOpen(bool open) {
    open = open && _column._foldedCount > 0;
    if (open == _open) return;
    _open = open;
    _pressedInTray = false;
    if (open) {
        WatchTaps();
    } else {
        _taps.Dispose();
    }
}

void FoldTray::WatchTaps() {
    // Heard before any button hears the press, which still goes on to whatever it is on: a tap on the spin
    // button outside the tray shuts it and spins.
    _taps = _column.GetEngine().GetInput().primaryDown.Subscribe(_column, [this](Vec2 canvas) {
        const auto on = [canvas](const Node* part) {
            return part && part->ActiveInHierarchy() && part->WorldRect().Contains(canvas);
        };
        if (on(_more)) return;  // its own click shuts the tray
        if (on(_tray)) {
            _pressedInTray = true;
            return;
        }
        SetOpen(false);
    });
}

void FoldTray::TakeTap() {
    if (!_open || !_pressedInTray) return;
    Input& input = _column.GetEngine().GetInput();
    if (!input.PrimaryWentUp()) return;
    _pressedInTray = false;
    // Let go on one of its icons, which has opened what it stands for by now; on the tray's own plate the tray
    // stays.
    const Vec2 at = input.PrimaryPosition();
    if (!_tray->WorldRect().Contains(at)) return;
    const Node* hit = input.HitTest(at);
    if (hit && hit != _tray) SetOpen(false);
}

}  // namespace sr::kit
