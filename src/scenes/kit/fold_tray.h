#pragma once

#include <cstddef>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/scene/ref.h"

namespace sr {
class Node;
}  // namespace sr

namespace sr::kit {

class SideColumn;

/// The fold of a crowded side column: a "more" button at the top of the column's stack, with a badge that counts
/// what it holds, and the tray that it opens with those icons. The tray opens where it covers least and never on
/// what the column keeps clear: beside the column where that is free, else along the column over its own icons,
/// which wait under it, and smaller where the room is short. It closes on a tap anywhere outside it, once one of
/// its icons is taken, and when the column's page goes. While it is shut, the folded icons wait out of sight and
/// out of reach.
///
/// The column owns it, decides what is folded, and stands the button in its stack; the fold makes its nodes on
/// first use, as children of the column.
class FoldTray {
public:
    /// The fold's button at full size.
    static constexpr Vec2 kButtonSize{120, 120};

    explicit FoldTray(SideColumn& column) : _column(column) {}

    /// The fold's button and the tray's plate; null until the column first folds something.
    [[nodiscard]] Node* More() const { return _more; }
    [[nodiscard]] Node* Plate() const { return _tray; }
    [[nodiscard]] bool Open() const { return _open; }
    /// Opens the tray (when something is folded) or closes it.
    void SetOpen(bool open);

    /// Shows the button while `folded` icons wait in the fold, with their count, making it on first use; with
    /// none the tray shuts.
    void Show(std::size_t folded);
    /// Lays the folded icons out in the tray while it is open, and out of sight while it is not; hides the
    /// column's own icons that the open tray stands on.
    void Arrange();
    /// Closes the tray once a tap that went down on it has landed on one of its icons.
    void TakeTap();
    /// Hides an icon out of sight and reach, or shows it again.
    void Hide(Node& icon, bool hidden);

private:
    struct Band {
        float bottom, top;  // in the column's own space
    };
    struct TrayPlace {
        float x = 0;       // off the column's centre
        float bottom = 0;  // in the column's own space
        float scale = 0;
        float height = 0;
        std::size_t covered = 0;  // the column's shown icons it stands on
    };
    /// Where the open tray covers least: the largest scale it fits at, then the fewest icons of the column under
    /// it, then the nearest to the fold's button.
    TrayPlace Choose();
    /// Stacks the folded icons (when `place`) in a tray `x` off the column's centre from `bottom` up at `scale`,
    /// and gives the top of its plate.
    float Stack(float scale, float bottom, float x, bool place);
    /// The scale of a folded icon `width` wide that fits the column `widest` times in a tray `x` off the column's
    /// centre, at most `scale`.
    float IconScale(float width, float widest, float scale, float x) const;
    float Width(float scale, float x) const;
    /// Gathers into `_gaps` the parts of the column's height free for a tray `x` off its centre, in the column's
    /// own space.
    void Gaps(float x, float width);
    /// Whether `icon` stands on the rectangle `tray` of the column's own space.
    bool Under(const Node& icon, const Rect& tray) const;
    /// Closes the tray on a tap outside it, and notes a tap that goes down on it.
    void WatchTaps();
    void Make();
    float ColumnWidth() const;

    SideColumn& _column;
    bool _open = false;
    Node* _more = nullptr;
    Node* _tray = nullptr;
    std::vector<Ref<Node>> _hidden;  // the icons that `Hide` took out of sight
    Subscription _taps;              // while the tray is open
    bool _pressedInTray = false;     // a finger went down on the open tray and is not up yet
    // Refilled while the tray is open; kept so that laying it out allocates nothing.
    std::vector<Band> _gaps;
    std::vector<Band> _blocked;
};

}  // namespace sr::kit
