/*
 * On the clip's event, raises the energy limit first if asked to, so the redraw that follows
 * already shows it.
 */
#include "slot/slotmachine_animation_event_reciever.h"

#include "session/game_manager.h"
#include "slot/slot_machine_controller.h"

namespace sr {

void SlotmachineAnimationEventReciever::EnergyUp() {
    if (_canMinusEnergyLimit) GameManager::EnergyLimit.Set(GameManager::EnergyLimit.Get() + 1);
    if (_slotMachineController) _slotMachineController->HandleEnergyLimit(GameManager::EnergyLimit.Get(), false);
}

}  // namespace sr
