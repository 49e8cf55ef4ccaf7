#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "scenes/kit/fold_tray.h"

namespace sr {
class Node;
class UIElement;
}  // namespace sr

namespace sr::kit {

/// The icons along one side of a page. It reaches from just above the window's bottom bar to just under its
/// header and stacks its shown children from its bottom up, a gap apart, each centred across the column, in their
/// order as siblings (the first on top); it steps over the things of the page and of the screen that reach into
/// it (an icon that does not fit under one goes over it), and shrinks all its children alike when they need more
/// room than the column has, so no icon stands on another or on a button, and a tap meets the one it aims at.
/// It shrinks them no further than `minFit`: the icons that do not fit then go into a fold (a `FoldTray`), a
/// "more" button at the top of the column that opens them in a tray, the least needed first (see the order in
/// the .cpp). A hidden (inactive) child takes no room. A child's size is its footprint: the picture with the timer or
/// caption that hangs under it. On a page scaled down to fit a wide window the column moves out to the window's
/// edge, into the room the page leaves free.
///
/// Icons of the whole screen (the offers' icons, which also stand on other pages) can be hosted: while the
/// column's page shows they stand in its stack at their place in its order, and they go back to where they were
/// when the page goes.
class SideColumn : public Component {
public:
    float spacing = 0;
    /// The smallest scale of a shown icon on the window; under it the column folds icons away instead.
    float minFit = 0;
    /// Things the stack steps over while they are shown: a button of the page that reaches into the column,
    /// the screen's own icons along the same edge.
    std::vector<Ref<Node>> avoid;
    /// Pictures of the page that give way to the icons instead: each is hidden while a shown icon stands on it.
    std::vector<Ref<Node>> yield;
    /// What the open tray never covers, beside `avoid`: the reels, the spin button.
    std::vector<Ref<Node>> keepClear;

    /// The scale the children were last drawn at (1 while they fit).
    [[nodiscard]] float Fit() const { return _fit; }
    /// How many icons stand in the fold.
    [[nodiscard]] std::size_t Folded() const { return _foldedCount; }
    [[nodiscard]] bool FoldOpen() const { return _fold.Open(); }
    /// Opens the tray (when something is folded) or closes it.
    void SetFoldOpen(bool open) { _fold.SetOpen(open); }

    /// Stands `icon` in this column while the page shows, at the place of `slot` in the column's order ("OfferIcons",
    /// "EnergyVideo", ...); any other slot is a programming error. It takes the room of what it holds that shows,
    /// from its highest shown child to its lowest, and none while nothing in it shows.
    void Host(Node& icon, std::string_view slot);

    void Rebuild();

protected:
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Band {
        float bottom, top;  // in the column's own space
    };
    struct Guest {
        Ref<Node> node;
        std::size_t rank = 0;
        bool taken = false;  // standing in the column; `home` and `homeScale` hold where it came from
        Vec2 home;
        Vec2 homeScale{1, 1};
    };
    struct Member {
        Node* node = nullptr;
        Guest* guest = nullptr;  // null for the column's own children
        std::size_t rank = 0;
        float height = 0;      // the footprint, unscaled, with what rises over it and hangs under it
        float trayHeight = 0;  // the footprint in the tray: what rises over it only while it shows
        float hang = 0;
        float above = 0;   // a hosted icon's box over what shows in it, unscaled
        float widest = 1;  // the largest scale that fits it into the column's width
        bool folded = false;
    };
    /// Stretches the column from just above the window's foot to just under its top, in the page's units.
    void Reach();
    /// Gathers into `_bands` what the stack steps over.
    void Bands();
    /// Hides what yields where an icon stands on it, and shows it again where none does.
    void GiveWay();
    /// Gathers into `_members` the shown children and guests, in the column's order.
    void Gather();
    /// Folds away the least needed members until the rest fit at `minFit`.
    void Fold();
    /// Stacks the members that are not folded (and the fold's button over them) at `fit` and gives the top of the
    /// stack; only `place` moves them.
    float Stack(float fit, bool place);
    /// Puts a member at `bottom` (the foot of its footprint) in the column's space, centred on `x`.
    void Put(const Member& member, float x, float bottom, float scale);
    /// Gives the hosted icons back their own places.
    void Release();

    // The fold lays out and hides the members that it holds, and puts them in place through `Put`.
    friend class FoldTray;

    float _fit = 1;
    float _grow = 1;    // the largest fit: 1, or `_lowest` on a page drawn smaller
    float _lowest = 0;  // the smallest fit: `minFit` on the window
    std::size_t _foldedCount = 0;
    FoldTray _fold{*this};
    std::vector<Guest> _guests;
    // Refilled every frame; kept so that a column at rest allocates nothing.
    std::vector<Member> _members;
    std::vector<Band> _bands;
};

/// Makes the node of one side widget of the slot page in the column that the page's layout gives it, at its
/// place in that column's order, with `size` as its footprint. The columns are made on first use.
/// `name` is one of the page's side widgets ("QuestIcon", "Target", ...); any other name is a programming error.
Node& SideWidget(Node& page, const std::string& name, Vec2 size);

/// Brings `popup` (a page's own window or tooltip, not scaled with a crowded column) next to the side widget
/// that opens it each time it starts to show: its pivot `offset` page units from the widget's pivot.
void ShowBeside(UIElement& popup, const Node& widget, Vec2 offset);

/// The page's column on the left or the right, made on first use.
SideColumn& LeftColumn(Node& page);
SideColumn& RightColumn(Node& page);

}  // namespace sr::kit
