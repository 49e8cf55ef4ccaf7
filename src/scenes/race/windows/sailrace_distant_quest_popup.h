#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "scenes/race/windows/sailrace_place_info.h"
#include "scenes/race/windows/sailrace_popup.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class Node;

/// The distance quest's chest and the distance that earns it, shown as a tooltip from its mark on the own lane.
class SailraceDistantQuestPopup : public SailracePopup {
public:
    static SailraceDistantQuestPopup* Instance;

    // Set by the scene.
    Ref<Label> _description;
    SailracePlaceInfo _items;
    bool _answersLanes = true;

    void ShowQuestPopup();

protected:
    void Init() override;
    void Teardown() override;
};

}  // namespace sr
