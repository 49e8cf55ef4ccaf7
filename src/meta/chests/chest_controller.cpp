#include "meta/chests/chest_controller.h"

namespace sr {

Reactive<bool> ChestController::Blocked{false};
Command<std::shared_ptr<Protocol::Chest>> ChestController::OnClose;

void ChestController::CheckAndOpenChest() {
    // TODO: built with the chest screen, which owns the pending-chest queue.
}

void ChestController::Block() {
    // TODO: built with the chest screen.
}

}  // namespace sr
