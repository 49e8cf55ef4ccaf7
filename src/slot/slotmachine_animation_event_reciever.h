#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class SlotMachineController;

/// Hears the energy bar's clip at the moment its glow peaks and redraws the bar there, so that the number and the
/// fill change while the bar is lit. A bar that shows its limit growing raises the limit by one at that moment.
class SlotmachineAnimationEventReciever : public Component {
public:
    // Set by the scene.
    Ref<SlotMachineController> _slotMachineController;
    /// Whether the clip stands for one more energy of room; the server's next profile confirms the limit.
    bool _canMinusEnergyLimit = false;

    /// Bound to the bar clip's "EnergyUp" event.
    void EnergyUp();
};

}  // namespace sr
