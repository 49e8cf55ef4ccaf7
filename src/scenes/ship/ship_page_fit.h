#pragma once

#include "engine/scene/component.h"

namespace sr {

/// Keeps the home-ship page, laid out for the reference window (1080 x 1920), whole in any window from 3:4 to
/// 9:21. In a window shorter than the reference the page shrinks evenly between the header's line and the bottom
/// bar's, so that the rooms, the cards and the name plate keep their places to each other and the rooms stay
/// clear of the plate and the header; it still spans the window's width, so its sky, sea and swipe reach the sides.
/// In a taller window it fills the space over the bar at its own size.
class ShipPageFit : public Component {
public:
    /// The bottom bar's height, under the page, and the header's, over its top.
    float barHeight = 0;
    float headerHeight = 0;

    void Fit();

protected:
    void OnStart() override { Fit(); }
    void OnFrame() override { Fit(); }
};

}  // namespace sr
