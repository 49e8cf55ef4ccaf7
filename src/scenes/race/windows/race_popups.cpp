/*
 * Subscriptions made in OnStart drive three popups on the slot page. The race's start, its end and
 * the first end time known after a join fill the race popup, whose texts change at once while the
 * popup itself comes in after a delay. Non-null race data goes to the place popup first and then,
 * if the place differs from the one last looked at, to the leader popup. The remembered places and
 * the leader flags keep a popup from coming back for a state that has not changed.
 */
#include "scenes/race/windows/race_popups.h"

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

namespace {

constexpr Seconds kPopupStay{3.5};
constexpr Seconds kPopupDelay{3};
constexpr auto kAboutToEnd = std::chrono::hours(48);

}  // namespace

void RacePopups::OnStart() {
    // The three popups get separate timer names, so the stay of one can run beside that of
    // another.
    AutoHide(_race, "RaceHide");
    AutoHide(_place, "PlaceHide");
    AutoHide(_leader, "LeaderHide");
    SailraceManager::Start.Subscribe(*this, [this](bool start) {
        if (start) ShowTimer();
    });
    SailraceManager::End.SubscribeChanges(*this, [this](const SailraceManager::EndPtr& end) {
        if (!end) return;
        SetText(_raceTimer, MUtil::Tr("Minipop.sailrace.timer"));
        ShowRace("Minipop.sailrace.finished");
    });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        if (!race) {
            // With zero stored, any nonzero place in the next race counts as a change and has the
            // lead looked at again.
            _leaderPlace = 0;
            return;
        }
        TryShowPlace();
        // Data that arrives before the join is complete does not bring up the leader popup,
        // because the flag is raised only there.
        if (_leaderArmed && SailraceManager::Place.Get() != _leaderPlace) {
            _leaderPlace = SailraceManager::Place.Get();
            TryShowLeader();
        }
    });
    // After each login the first known end time of a running race is told once.
    Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [this] {
        // A wait left over from an earlier join is dropped first, so two of them never tell the
        // time side by side.
        _timeWait.Dispose();
        _timeWait = SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
            // Without a time, or with a finished race still held in End, the wait stays subscribed
            // for a later value.
            if (!left || SailraceManager::End.Get()) return;
            _timeWait.Dispose();
            ShowTimer();
        });
        // The lead is looked at once per join.
        _leaderArmed = true;
        TryShowLeader();
    });
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        _leaderArmed = false;
        // A player who still leads after reconnecting is told again, since the spell of leading
        // starts afresh.
        _leaderShown = false;
        _timeWait.Dispose();
    });
}

void RacePopups::AutoHide(const Ref<UIElement>& element, const char* timer) {
    if (!element) return;
    UIElement* shown = element.TryGet();
    std::string name = timer;
    // The stay of 3.5 seconds counts from the end of the coming-in animation, not from its start.
    shown->onInFinish.Subscribe(*this, [this, shown, name] { After(name, kPopupStay, [shown] { shown->Hide(); }); });
}

void RacePopups::ShowTimer() {
    const auto& end = SailraceManager::TimeToEnd;
    if (end) {
        const auto left = SailraceUtil::Current(end);
        SetText(_raceTimer, SailraceUtil::SailraceRemainingTimeFormat(end));
        // The limit is inclusive: 48 hours left takes the about-to-end title, 49 hours the going
        // one. A time that Current cannot give also counts as going.
        ShowRace(left && *left <= kAboutToEnd ? "Sailrace.aboutend.Title" : "Sailrace.Going.Title");
        return;
    }
    std::string timer = SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::TimeToStart);
    // An empty countdown means there is no start time to show, so a general text takes its place.
    SetText(_raceTimer, timer.empty() ? MUtil::Tr("Minipop.sailrace.timer") : timer);
    ShowRace("Minipop.sailrace.finished");
}

void RacePopups::ShowRace(const std::string& key) {
    SetText(_raceTitle, MUtil::Tr(key));
    // A second call within the delay drops the first one's timer, so the popup comes in once, with
    // the newest texts.
    Cancel("RaceShow");
    After("RaceShow", kPopupDelay, [this] {
        if (auto* element = _race.TryGet()) UINavigation::ShowInSailraceButton(*element);
    });
}

void RacePopups::TryShowPlace() {
    const auto ship = ShipManager::Data;
    // On the ship page the remembered place is left untouched, so moves made there add up. From 6
    // to 5 to 4 on that page, the next data seen elsewhere tells +2.
    if (!ship || ship->Sailrace() == 0 || UINavigation::IsCurrent(UINavigation::Page::HomeShip)) return;
    // A race without the player's ship has no place to tell.
    const auto* own = SailraceManager::CurrentShip();
    if (!own) return;
    const int place = own->Place();
    // The first place known is only stored, as there is nothing yet to compare it with.
    if (_currentPlace == 0 || place == _currentPlace) {
        _currentPlace = place;
        return;
    }
    // A smaller place number is better: from 5 to 3 gives 2, shown as "+2" with the up mark; from
    // 3 to 5 gives -2, whose minus sign comes from to_string.
    const int difference = _currentPlace - place;
    SetActive(_up, difference > 0);
    SetActive(_down, difference < 0);
    SetText(_placeDifference, (difference > 0 ? "+" : "") + std::to_string(difference));
    SetText(_placeText, "#" + std::to_string(place));
    _currentPlace = place;
    if (auto* element = _place.TryGet()) UINavigation::ShowInSailraceButton(*element);
}

void RacePopups::TryShowLeader() {
    if (SailraceManager::CheckLeader()) {
        if (!_leaderShown && _leader) UINavigation::ShowInSlotMachine(*_leader);
        // The flag is raised even if no popup element is set, and falls only when the lead is lost
        // or the connection drops.
        _leaderShown = true;
    } else {
        _leaderShown = false;
    }
}

}  // namespace sr
