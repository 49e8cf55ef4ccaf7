#pragma once

#include "engine/scene/component.h"

namespace sr::kit {

/// Keeps what a node shows inside the screen's height: when the screen is too short for it, the node shrinks evenly
/// about its pivot until it fits between `top` under the screen's top and `bottom` over its foot. What the node
/// shows may reach past its own box (a row of buttons under a card): `above` and `below` say how far. On a screen
/// tall enough it keeps its size. Its parent's own scale (a window springing in) is left out of the measure, so the
/// fit does not undo the animation.
class ScreenFit : public Component {
public:
    float above = 0;
    float below = 0;
    float top = 0;
    float bottom = 0;

    /// The scale it last set.
    [[nodiscard]] float Scale() const { return _scale; }

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    float _scale = 1;
};

}  // namespace sr::kit
