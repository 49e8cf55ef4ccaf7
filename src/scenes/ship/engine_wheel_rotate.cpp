#include "scenes/ship/engine_wheel_rotate.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace sr {

void EngineWheelRotate::OnFrame() {
    Node& node = GetNode();
    // Kept within one turn, so that a long session never loses precision.
    node.SetRotation(std::fmod(node.Rotation() + _speed * Time::DeltaSeconds(), 360.0f));
}

}  // namespace sr
