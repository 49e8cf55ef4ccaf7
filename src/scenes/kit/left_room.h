#pragma once

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr::kit {

/// Leaves a band along the left edge of its node free while icons of the screen stand there, so that they cover
/// none of it: the node keeps its place's height and moves its left edge in past the shown icons that reach into
/// its height (with what hangs from them, a timer), laid out as wide as it was built and shrunk evenly to fit.
/// With no icon there it stands as built. For pages that fill their width (a map, a race track) under the
/// screen's offer icons.
class LeftRoom : public Component {
public:
    /// The icons' column: its shown children claim the room.
    Ref<Node> icons;
    /// Free room between the icons and the node.
    float gap = 0;
    /// Shown in the band while the icons take it, so that they stand on something of the page's own (a sibling
    /// of the node, drawn under the icons); placed by this component.
    Ref<Node> band;

    /// The band the icons take now, in the parent's units (0 while none stands there).
    [[nodiscard]] float Room() const { return _room; }

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    /// The node's rectangle as built, in its parent's space.
    [[nodiscard]] Rect Built() const;
    /// How far past the built left edge the shown icons reach, in the parent's units.
    [[nodiscard]] float Claimed(const Rect& built) const;
    void Apply(const Rect& built, float room);

    Vec2 _builtDelta;
    Vec2 _builtPosition;
    Rect _built;
    float _room = 0;
};

}  // namespace sr::kit
