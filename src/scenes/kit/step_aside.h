#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace sr::kit {

/// Controls that step aside for a while, for a dialogue or an attack's view, and come back as they were: only those
/// that were showing when they stepped aside are shown again.
class StepAside {
public:
    void Hide(const std::vector<Ref<Node>>& controls);
    void Restore();

private:
    std::vector<Ref<Node>> _hidden;
};

}  // namespace sr::kit
