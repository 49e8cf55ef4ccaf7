#include "meta/quests/quest_controller.h"

namespace sr {

// TODO: the quest panel that raises and lowers the flag is built with the quest screens.
Reactive<bool> QuestController::Blocked{false};

}  // namespace sr
