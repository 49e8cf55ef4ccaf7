/*
 * Keeps the race page's results part filled and decides when it may be seen. Subscriptions made at
 * start feed it the race history, both countdowns, ship and league changes, and connection drops.
 * A new history goes through `Show` and a request without one through `WithoutHistory`; both set
 * `_historyShown` and end in `ShowCheck`. That method brings the panels and league art up to date
 * before it shows or hides the element, so the other paths leave the decision to show to it.
 */
#include "scenes/race/windows/end_sailrace_part.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/localization.h"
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
#include "scenes/race/windows/sailrace_end_controller.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "session/push_manager.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {

using namespace race_ui;

EndSailracePart* EndSailracePart::Instance = nullptr;

void EndSailracePart::OnCreate() {
    Instance = this;
}

void EndSailracePart::OnDestroy() {
    // A newer part may already have taken `Instance` in its own `OnCreate`; the comparison keeps
    // this one from clearing that pointer.
    if (Instance == this) Instance = nullptr;
}

void EndSailracePart::OnStart() {
    // Offline the part would show a table and times that may no longer hold; the next join decides again.
    if (_element) UIUtils::HideUiWhenDisconnect(*_element);
    // A pending wait for an event card is dropped, so the card's closing cannot bring the part up
    // while offline. The flag keeps an earlier true: a second drop before a completed join finds
    // the part hidden and must not erase it.
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        _eventsWait.Dispose();
        _shownBeforeDrop = _shownBeforeDrop || (_element && _element->Visible());
    });
    // Back from a drop, the part stands again unless the new session holds a race to sail.
    Corvex::Client::IsCompleteJoin.SubscribeChanges(*this, [this](bool joined) {
        if (!joined || !_shownBeforeDrop) return;
        _shownBeforeDrop = false;
        ShowCheck();
    });
    SailraceManager::RxTimeToStart.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        if (_timeToStart) _timeToStart->GetNode().SetActive(left.has_value());
        if (left) {
            SetText(_timeToStart, MUtil::Tr("Sailrace.Race.results.untilstart") + " " +
                                      SailraceUtil::SailraceRemainingTimeFormat(left));
        }
    });
    SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        SetActive(_timeToFinishObject, left.has_value());
        if (left) SetText(_timeToFinish, SailraceUtil::SailraceRemainingTimeToFinishTimer(left));
    });
    PushManager::RxIsEnable.Subscribe(*this, [this](bool enabled) { SetActive(_notify, !enabled); });
    // A ship change only swaps the panels inside the part; whether the part itself is visible
    // stays as it was.
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { StateCheck(); });
    GameManager::League.Subscribe(*this, [this](const Protocol::League&) { LeagueDisplay(); });
    Localization::OnLanguageChanged.Subscribe(*this, [this] { LeagueDisplay(); });
    // Only the rise to active is handled. When the controller turns inactive, the part stays
    // hidden until something else calls `ShowCheck`.
    SailraceEndController::IsActive.Subscribe(*this, [](bool active) {
        if (active) UIElements::Current().Hide("EndSailracePart", kCategory);
    });
    SailraceManager::RxHistory.Subscribe(*this, [this](const SailraceManager::HistoryPtr& history) {
        if (history) Show(*history);
    });
    UIElements::Current().gameEvent.Subscribe(*this, [this](const std::string& event) {
        if (event != "ShowRaceResults") return;
        // Asked without a history, the rows of an earlier race must not stand for this one.
        if (SailraceManager::RxHistory.Get()) {
            ShowCheck();
        } else {
            WithoutHistory();
        }
    });
}

void EndSailracePart::Show(const Protocol::SailraceHistory& history) {
    // The league comes from the history itself, since the player's current league may differ from
    // the one that race was sailed in.
    FillResultRows(_rows, history, static_cast<int>(history.League()));
    _historyShown = true;
    ShowCheck();
}

void EndSailracePart::WithoutHistory() {
    // The rows keep their old contents; clearing the flag is enough, because `StateCheck` then
    // hides the list that holds them.
    _historyShown = false;
    ShowCheck();
}

void EndSailracePart::ShowCheck() {
    // An event card on screen goes first; the part decides once it has gone.
    _eventsWait.Dispose();
    if (EventController::Blocked.Get()) {
        // Once the card has gone the whole check runs again from the top, as a race may have
        // started in the meantime. Each call disposes the previous wait first, so at most one is
        // pending.
        _eventsWait = EventController::Blocked.SubscribeChanges(*this, [this](bool blocked) {
            if (blocked) return;
            _eventsWait.Dispose();
            ShowCheck();
        });
        return;
    }
    StateCheck();
    LeagueDisplay();
    auto& elements = UIElements::Current();
    // Hiding wins over showing. On another page or before the join completes, with none of these
    // three true, visibility is left unchanged.
    if (SailraceManager::CanPlay() || SailraceManager::CanEnd() || SailraceEndController::IsActive.Get()) {
        elements.Hide("EndSailracePart", kCategory);
    } else if (UINavigation::IsCurrent(UINavigation::Page::Sailrace) && Corvex::Client::IsCompleteJoin.Get()) {
        elements.Show("EndSailracePart", kCategory);
    }
}

void EndSailracePart::StateCheck() {
    const auto& ship = ShipManager::Data;
    // The repair panel takes precedence over both others, so one of the three is chosen at a time.
    // With no race held, a damaged engine and `_historyShown` true, `fix` turns off the list as
    // well as the no-history panel.
    const bool fix = !SailraceManager::Data && ship && ship->EngineUpgrade().IsDamaged();
    SetActive(_fixEngine, fix);
    SetActive(_list, _historyShown && !fix);
    SetActive(_withoutHistory, !_historyShown && !fix);
}

void EndSailracePart::EnableNotify() {
    NativeWindow::Show();
}

void EndSailracePart::Gotofix() {
    if (auto* navigation = Navigation()) navigation->EnginePage();
}

sr::League EndSailracePart::NextLeague() {
    // With a race held, a player in league 2 gets 3, provided `kTopLeague` is at least 3; without
    // one the result stays 2. The minimum keeps a player already in the top league there.
    return static_cast<sr::League>(std::min(kTopLeague, PlayerLeague() + (SailraceManager::Data ? 1 : 0)));
}

void EndSailracePart::LeagueDisplay() {
    // Until the project is loaded the labels and images keep what they had; a later league or
    // language change, or `ShowCheck`, fills them.
    if (!GameModel::Project) return;
    const sr::League next = NextLeague();
    const int league = static_cast<int>(next);
    SetText(_leagueName, MUtil::Tr("Sailrace." + race_art::LeagueName(league) + ".Title"));
    SetText(_mapTitle, MUtil::Tr("Sailrace.Map." + race_art::LeagueName(league)));
    if (_cup) _cup->SetSprite(race_art::Cup(league));
    if (_chest) _chest->SetSprite(GameModel::LeagueChestSprite(next));
    if (_map) _map->SetSprite(race_art::Waters(league));
}

void EndSailracePart::OpenChestInfo() {
    if (!GameModel::Project || !QuestChestPopupView::Instance) return;
    // Uses the same `NextLeague` as the chest picture in `LeagueDisplay`, so both follow one rule
    // for which league's chest is meant.
    QuestChestPopupView::Instance->Show(GameModel::Project->Chest(NextLeague()));
}

}  // namespace sr
