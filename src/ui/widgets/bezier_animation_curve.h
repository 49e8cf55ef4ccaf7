#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

/// Moves a node once along the quadratic curve through three control nodes, faster and faster, one fixed step at
/// a time. A run is asked for with `StartMove` and begins at the next frame.
class BezierAnimationCurve : public Component {
public:
    // Set by the scene: the first three are the curve's start, pull and end.
    std::vector<Ref<Node>> controlPoints;
    Ref<Node> objectToMove;
    float tParam = 0;
    Vec2 animationObjectPosition{};
    float speedModifier = 0.05f;
    float maxSpeedModifier = 1.5f;
    float speedIncreaseStep = 0.02f;

    void StartMove();
    /// Puts the moved node back at its parent's origin.
    void ResetPosition();
    [[nodiscard]] bool Moving() const { return _moving; }

    /// The curve's point at t.
    [[nodiscard]] static Vec2 Point(Vec2 p0, Vec2 p1, Vec2 p2, float t);

protected:
    void OnFrame() override;
    void OnFixedStep() override;

private:
    bool _runRequested = false;
    bool _moving = false;
    Vec2 _p0{}, _p1{}, _p2{};
};

}  // namespace sr
