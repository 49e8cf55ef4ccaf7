#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

/// The gain marker's picture: of its markers, only the one of the main quest's metric shows.
class ResultQuestItemController : public Component {
public:
    // Set by the scene: the markers of Event, Robbery, Attack, Fuel and Shield, in that order.
    std::vector<Ref<Node>> _markers;

    void Refresh();

protected:
    void OnStart() override;
};

}  // namespace sr
