#pragma once

#include "engine/scene/component.h"

namespace sr::kit {

/// Keeps a window's panel whole on a short screen: when the screen is less tall than the panel with what stands out
/// of it (the ribbon over its top, the margin round it), the panel shrinks evenly about its centre until it fits,
/// so that a 3:4 window shows the title and the buttons at the foot instead of cutting them off. On a screen tall
/// enough it keeps its size.
class WindowFit : public Component {
public:
    /// What stands out above the panel's top edge (its ribbon) and the room kept free at top and bottom.
    float overhang = 0;
    float margin = 0;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnFrame() override { Fit(); }
};

}  // namespace sr::kit
