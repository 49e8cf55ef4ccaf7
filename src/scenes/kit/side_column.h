#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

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
/// A hidden (inactive) child takes no room. A child's size is its footprint: the picture with the timer or
/// caption that hangs under it. On a page scaled down to fit a wide window the column moves out to the window's
/// edge, into the room the page leaves free.
class SideColumn : public Component {
public:
    float spacing = 0;
    /// Things the stack steps over while they are shown: a button of the page that reaches into the column,
    /// the screen's own icons along the same edge.
    std::vector<Ref<Node>> avoid;
    /// Pictures of the page that give way to the icons instead: each is hidden while a shown icon stands on it.
    std::vector<Ref<Node>> yield;

    /// The scale the children were last drawn at (1 while they fit).
    [[nodiscard]] float Fit() const { return _fit; }

    void Rebuild();

protected:
    void OnLateFrame() override { Rebuild(); }

private:
    struct Band {
        float bottom, top;  // in the column's own space
    };
    /// Stretches the column from just above the window's foot to just under its top, in the page's units.
    void Reach();
    /// Gathers into `_bands` what the stack steps over.
    void Bands();
    /// Hides what yields where an icon stands on it, and shows it again where none does.
    void GiveWay();
    /// Stacks `_shown` at `fit` and gives the top of the stack; only `place` moves them.
    float Stack(float fit, bool place);

    float _fit = 1;
    // Refilled every frame; kept so that a column at rest allocates nothing.
    std::vector<Node*> _shown;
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
