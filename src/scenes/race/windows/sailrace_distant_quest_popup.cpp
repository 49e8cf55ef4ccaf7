/*
 * The popup is filled from the player's current distance quest and then shown by its base class.
 * Several of them can exist, but only one that answers the lanes registers itself as Instance,
 * through which other code can reach it.
 */
#include "scenes/race/windows/sailrace_distant_quest_popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/chest_manager.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/race_window_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

SailraceDistantQuestPopup* SailraceDistantQuestPopup::Instance = nullptr;

void SailraceDistantQuestPopup::Init() {
    // The race page's popup answers the lane's mark; the slot page's bar holds its own.
    if (_answersLanes) Instance = this;
}

void SailraceDistantQuestPopup::Teardown() {
    // A popup that never registered, or whose place another has taken, leaves the pointer alone.
    if (Instance == this) Instance = nullptr;
}

// The player's quest gives only the id; the chest and the distance come from the matching record
// in the project. If the quest, the record or the root node is missing, nothing is changed or
// shown.
void SailraceDistantQuestPopup::ShowQuestPopup() {
    const Protocol::Quest* quest = QuestManager::DistanceQuest();
    const MQuest* model = quest && GameModel::Project ? GameModel::Project->Quest(quest->Id()) : nullptr;
    if (!model || !_root) return;
    // Chest and text are set before Show, so the popup does not come in with the contents of an
    // earlier quest.
    _items.Set(model->Chest);
    SetText(_description, MUtil::Tr("DistanceQuest.description", model->Value));
    SailracePopup::Show();
}

}  // namespace sr
