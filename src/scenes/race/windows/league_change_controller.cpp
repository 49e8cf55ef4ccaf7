/*
 * Fills and opens the popup that tells the player which league a finished race leaves them in, and
 * lets them share that result. `Show` turns the race record into arrows, texts and a cup, and
 * keeps the league number in `_newLeague`. `ShareFact` builds its message from that number, so it
 * relies on `Show` having run first.
 */
#include "scenes/race/windows/league_change_controller.h"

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
#include "platform/services/device.h"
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
#include "session/services.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {

using namespace race_ui;

LeagueChangeController* LeagueChangeController::Instance = nullptr;

void LeagueChangeController::OnCreate() {
    Instance = this;
}

void LeagueChangeController::OnStart() {
    // Like the end window it follows, the popup does not outlast the connection: the flow waiting on it ends there.
    if (_element) UIUtils::HideUiWhenDisconnect(*_element);
}

void LeagueChangeController::OnDestroy() {
    // Clears the pointer only if it still names this controller, so a later one that replaced it
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void LeagueChangeController::Show(const EndSailrace& record) {
    SetActive(_up, record.IsPromote());
    SetActive(_down, record.IsDemote());
    // The word becomes part of the translation keys, so its spelling and case matter: a promotion
    // reads "Sailrace.ChangeLeague.Increase.Title", while an unchanged league uses the lowercase
    // "stay" and shows neither arrow.
    const std::string kind = record.IsDemote() ? "Decrease" : record.IsPromote() ? "Increase" : "stay";
    const int league = static_cast<int>(record.NewLeague);
    const std::string title = MUtil::Tr("Sailrace." + race_art::LeagueName(league) + ".Title");
    SetText(_title, MUtil::Tr("Sailrace.ChangeLeague." + kind + ".Title"));
    // The league's title is translated beforehand and passed in as the argument of the description
    // text.
    SetText(_description, MUtil::Tr("Sailrace.ChangeLeague." + kind + ".Description", title));
    if (_cup) _cup->SetSprite(race_art::Cup(league));
    _newLeague = league;
    UIElements::Current().Show("ChangeLeague", kCategory);
}

void LeagueChangeController::ShareFact() {
    // Without a device service the tap does nothing.
    if (!Services::device) return;
    const std::string title = MUtil::Tr("Sailrace." + race_art::LeagueName(_newLeague) + ".Title");
    // The event is logged only when the callback reports a completed share. The callback captures
    // nothing, so it does not depend on this controller still existing when the answer arrives.
    Services::device->ShareText(MUtil::Tr("Share.ChangeLeague", title), MUtil::Tr("Share.Button"), [](bool shared) {
        if (shared) Analyst::LogEvent("Share_leaguedone_button");
    });
}

}  // namespace sr
