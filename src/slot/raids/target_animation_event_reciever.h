#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Node;

/// Switches a target card's effect on and off at the moments its change clip names, so that the effect lasts as
/// long as the card takes to turn over to the next target.
class TargetAnimationEventReciever : public Component {
public:
    // Set by the scene.
    Ref<Node> Effect;

    /// Bound to the clip's "StartEffect" and "DisableEffect" events.
    void StartEffect();
    void DisableEffect();
};

}  // namespace sr
