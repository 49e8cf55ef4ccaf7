/*
 * Decides when to hail the player as leader: a join or a change of place calls TryShow, which asks
 * SailraceManager and remembers the answer, so that a continued lead is not hailed again.
 */
#include "scenes/race/windows/you_leader_popup.h"

#include "engine/ui/ui_element.h"
#include "net/client.h"
#include "race/sailrace_manager.h"
#include "scenes/race/windows/race_window_util.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

namespace {

constexpr Seconds kPopupStay{3.5};

}  // namespace

YouLeaderPopup* YouLeaderPopup::_instance = nullptr;
// Static like TryShow, which has no object of its own; a disconnect clears both flags.
bool YouLeaderPopup::_init = false;
bool YouLeaderPopup::_show = false;

void YouLeaderPopup::OnCreate() {
    _instance = this;
}

void YouLeaderPopup::OnDestroy() {
    // A newer popup may have taken the slot already and must keep it.
    if (_instance == this) _instance = nullptr;
}

void YouLeaderPopup::OnStart() {
    AutoHide(*this, _uiElement, kPopupStay);
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        if (!race) {
            _place = 0;
            return;
        }
        // Places are ignored until a join has set _init.
        if (_init && SailraceManager::Place.Get() != _place) {
            _place = SailraceManager::Place.Get();
            TryShow();
        }
    });
    // The lead is first looked at when a login completes.
    Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [] { TryShow(); });
    Corvex::Client::OnDisconnect.Subscribe(*this, [] {
        _init = false;
        _show = false;
    });
}

void YouLeaderPopup::TryShow() {
    _init = true;
    if (SailraceManager::CheckLeader()) {
        if (!_show && _instance && _instance->_uiElement) UINavigation::ShowInSlotMachine(*_instance->_uiElement);
        // Set even if no popup could be shown; losing the lead or disconnecting resets it.
        _show = true;
    } else {
        _show = false;
    }
}

}  // namespace sr
