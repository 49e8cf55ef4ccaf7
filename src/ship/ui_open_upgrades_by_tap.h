#pragma once

#include "engine/geometry.h"

namespace sr {

/// Tells a tap on the ship from the start of a swipe: a press that comes up where it went down, give or take a few
/// canvas units, is a tap. Leaving the ship or a second press starts over.
class UIOpenUpgradesByTap {
public:
    /// How far a tap may wander, in units of a canvas 1080 wide.
    static constexpr float kDelta = 5;

    void Down(Vec2 position);
    /// True when this release ends a tap.
    [[nodiscard]] bool Up(Vec2 position);
    void Exit();

private:
    bool _isDown = false;
    Vec2 _downPos{};
};

}  // namespace sr
