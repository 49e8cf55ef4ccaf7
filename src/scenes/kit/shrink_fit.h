#pragma once

#include "engine/scene/component.h"

namespace sr::kit {

/// Keeps a page laid out for the reference window (1080 x 1920) whole from 3:4 to 9:21, where it fills its parent
/// over a bottom bar. In a window shorter than the reference it shrinks evenly between the bar's line and the
/// header's, so that what lies between them keeps its place to the rest and stays clear of the header and the bar;
/// it still spans the window's width, so that its backgrounds and its swipes reach the sides. In a taller window
/// it fills the space over the bar at its own size.
class ShrinkFit : public Component {
public:
    /// The bottom bar's height, under the page, and the header's, over its top; either may be 0.
    float barHeight = 0;
    float headerHeight = 0;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnFrame() override { Fit(); }
};

}  // namespace sr::kit
