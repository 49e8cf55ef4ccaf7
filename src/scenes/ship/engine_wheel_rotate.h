#pragma once

#include "engine/scene/component.h"

namespace sr {

/// Turns the engine's flywheel: every frame its node turns by `_speed` degrees per second of game time, so it stops
/// with the game's clock and runs on while the engine is on view.
class EngineWheelRotate : public Component {
public:
    /// Degrees per second; negative turns clockwise.
    float _speed = 0;

protected:
    void OnFrame() override;
};

}  // namespace sr
