/*
 * Compares the player's place on each race update with the one last remembered and shows the
 * difference in a popup. TryShowPopup does the comparing, and _currentPlace holds the place
 * between updates.
 */
#include "scenes/race/windows/place_on_race_popup_model.h"

#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/widgets/image.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "scenes/race/race_art.h"
#include "scenes/race/windows/race_window_util.h"
#include "scenes/ship/cut_scene_controller.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"

namespace sr {

using namespace race_ui;

namespace {

constexpr Seconds kPopupStay{3.5};

}  // namespace

void PlaceOnRacePopupModel::OnStart() {
    AutoHide(*this, _uiElement, kPopupStay);
    ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& profile) {
        if (_avatar && profile) _avatar->SetSprite(race_art::Avatar(profile->Avatar()));
    });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        if (race) TryShowPopup();
    });
    CutSceneController::InCutScene.SubscribeChanges(*this, [this](bool playing) {
        if (playing) HidePopup();
    });
}

void PlaceOnRacePopupModel::OnFrame() {
    if (GetEngine().GetInput().PrimaryWentDown() && UINavigation::IsCurrent(UINavigation::Page::SlotMachine)) {
        HidePopup();
    }
}

void PlaceOnRacePopupModel::HidePopup() {
    if (auto* element = _uiElement.TryGet(); element && element->Visible()) element->Hide();
}

void PlaceOnRacePopupModel::TryShowPopup() {
    const auto ship = ShipManager::Data;
    // Leaving here keeps _currentPlace as it was, so a change that happens during a cut-scene or
    // on the home ship page is still counted at the first race update after it.
    if (!ship || ship->Sailrace() == 0 || UIElements::Current().IsVisible("CutScene", "Homeship") ||
        UINavigation::IsCurrent(UINavigation::Page::HomeShip)) {
        return;
    }
    // A race without the player's ship has no place to tell.
    const auto* own = SailraceManager::CurrentShip();
    if (!own) return;
    const int place = own->Place();
    // Zero means that no place has been remembered yet.
    if (_currentPlace == 0 || place == _currentPlace) {
        _currentPlace = place;
        return;
    }
    // A smaller number is a better place: going from 5 to 3 gives 2, shown as +2 with the up
    // arrow, and going from 3 to 5 gives -2, where to_string brings the minus itself.
    const int difference = _currentPlace - place;
    SetActive(_upArrow, difference > 0);
    SetActive(_downArrow, difference < 0);
    SetText(_placeDiffrence, (difference > 0 ? "+" : "") + std::to_string(difference));
    SetText(_place, "#" + std::to_string(place));
    _currentPlace = place;
    if (auto* element = _uiElement.TryGet()) UINavigation::ShowInSailraceButton(*element);
}

}  // namespace sr
