#pragma once

#include "engine/scene/component.h"

namespace sr::kit {

/// Keeps a page laid out for the reference window (1080 x 1920) readable from 3:4 to 9:21. In a window shorter
/// than the reference the page shrinks evenly, centred, so that what lies between the header and the bottom bar
/// still does and nothing on it meets anything else (its side columns move out into the room left at the sides). In a
/// taller one it keeps its size and sits with the spare height split between the header and the bottom bar, so the
/// machine and the controls under it stay together instead of drifting apart around an empty band.
class PageFit : public Component {
public:
    /// The bottom bar's height and the header's: the lines next to them stay where they are.
    float barHeight = 0;
    float headerHeight = 0;
    /// The share of the spare height of a tall window that goes under the page; the rest, more sky, over it.
    float lift = 0.35f;

    void Fit();

protected:
    void OnFrame() override { Fit(); }
};

}  // namespace sr::kit
