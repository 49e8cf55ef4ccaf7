/*
 * Turns race notices into the texts of a small popup that comes up after a delay. A start leads to
 * ShowTimer, an end record to EndSailrace, and a completed join to RegisterTimer, which waits for
 * an end time before it calls ShowTimer. These paths meet in Show(key), which sets the title and
 * schedules the private Show().
 */
#include "scenes/race/windows/sailrace_pop_up.h"

#include <chrono>

#include "config/m_util.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/windows/race_window_util.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

namespace {

constexpr Seconds kPopupStay{3.5};
constexpr Seconds kPopupDelay{3};
// Below two whole days left the race is told as about to end.
constexpr auto kAboutToEnd = std::chrono::hours(48);

}  // namespace

void SailracePopUp::OnStart() {
    AutoHide(*this, _uiElement, kPopupStay);
    SailraceManager::Start.Subscribe(*this, [this](bool start) {
        if (start) ShowTimer();
    });
    SailraceManager::End.SubscribeChanges(*this, [this](const SailraceManager::EndPtr& end) {
        if (end) EndSailrace();
    });
    Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [this] { RegisterTimer(); });
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { _timeToEnd.Dispose(); });
}

void SailracePopUp::RegisterTimer() {
    // A repeated join replaces the earlier wait, so one race is not told twice.
    _timeToEnd.Dispose();
    _timeToEnd = SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        // An empty time, or an end record already present, keeps the wait going for a later value.
        if (!left || SailraceManager::End.Get()) return;
        _timeToEnd.Dispose();
        ShowTimer();
    });
}

void SailracePopUp::ShowTimer() {
    const auto& end = SailraceManager::TimeToEnd;
    if (end) {
        const auto left = SailraceUtil::Current(end);
        SetText(_timer, SailraceUtil::SailraceRemainingTimeFormat(end));
        // With 47 hours left the title is the about-to-end one; exactly 48 hours, or no current
        // value, gives the ordinary one.
        Show(left && *left < kAboutToEnd ? "Sailrace.aboutend.Title" : "Sailrace.Going.Title");
        return;
    }
    const std::string timer = SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::TimeToStart);
    SetText(_timer, timer.empty() ? MUtil::Tr("Minipop.sailrace.timer") : timer);
    Show("Minipop.sailrace.finished");
}

void SailracePopUp::EndSailrace() {
    SetText(_timer, MUtil::Tr("Minipop.sailrace.timer"));
    Show("Minipop.sailrace.finished");
}

void SailracePopUp::Show(const std::string& key) {
    SetText(_title, MUtil::Tr(key));
    // The latest notice wins: a start at 0 s and an end at 2 s give one showing, at 5 s, with the
    // end's texts.
    Cancel("Show");
    After("Show", kPopupDelay, [this] { Show(); });
}

void SailracePopUp::Show() {
    if (auto* element = _uiElement.TryGet()) UINavigation::ShowInSailraceButton(*element);
}

void SailracePopUp::Hide() {
    if (auto* element = _uiElement.TryGet()) element->Hide();
    if (auto* navigation = Navigation()) navigation->SailracePage();
}

}  // namespace sr
