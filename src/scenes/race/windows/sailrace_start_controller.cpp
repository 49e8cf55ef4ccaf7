/*
 * Holds back the news of a new race until the player is on the race page with no tutorial or sea
 * event in the way. Init watches both the race start and the page, and either can lead to Show,
 * which opens the window on its first part. Ok moves on to the second part and Go closes the
 * window. The _pending flag carries the news from the start notice to the showing.
 */
#include "scenes/race/windows/sailrace_start_controller.h"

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

void SailraceStartController::Init() {
    // A new race is told when the player next opens the race page, where it can be seen.
    // A sea event that brought the player here keeps the page until its result has gone.
    const auto free = [] { return !GameManager::InTutorial() && !EventController::IsEventNow.Get(); };
    SailraceManager::Start.Subscribe(*this, [this, free](bool start) {
        // A start that arrives during a tutorial is not remembered, so it does not open the window
        // later.
        if (start && !GameManager::InTutorial()) _pending = true;
        // Covers a player already on the race page, for whom no page change would come. If the
        // test fails, _pending stays set for a later notice.
        if (_pending && UINavigation::IsCurrent(UINavigation::Page::Sailrace) && free()) Show();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this, free](const UINavigation::Page& page) {
        if (_pending && page == UINavigation::Page::Sailrace && free()) Show();
    });
}

void SailraceStartController::Show() {
    // Both parts are set on each showing, because Go leaves the second one active when it hides
    // the window.
    SetActive(_part1, true);
    SetActive(_part2, false);
    const auto& end = SailraceManager::TimeToEnd;
    // Without a known end time the timer is hidden rather than left with an old text. The text is
    // written once per showing.
    SetActive(_timer, end.has_value());
    if (end) SetText(_timerText, SailraceUtil::SailraceRemainingTimeToFinishTimer(end));
    // Clearing this keeps the next visit to the page from opening the window again for the same
    // race.
    _pending = false;
    if (_element) _element->Show();
}

void SailraceStartController::Ok() {
    SetActive(_part1, false);
    SetActive(_part2, true);
    Analyst::LogEvent("Pop_sailrace_started_Next");
}

void SailraceStartController::Go() {
    SetActive(_part1, false);
    if (_element) _element->Hide();
    Analyst::LogEvent("Pop_sailrace_started_Go", "league",
                      race_art::LeagueName(static_cast<int>(GameManager::League.Get())));
}

}  // namespace sr
