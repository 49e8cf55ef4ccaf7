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

/// The finish prizes of the player's league: one row per prize place, and the race's length. Shown as a tooltip
/// from the finish flag.
class SailraceFinalChestPopup : public SailracePopup {
public:
    // Set by the scene.
    Ref<Label> _description;
    std::vector<SailracePlaceInfo> _places;

    /// Shows the prizes, or takes them away when they are already shown.
    void Show();

protected:
    void Init() override;
};

}  // namespace sr
