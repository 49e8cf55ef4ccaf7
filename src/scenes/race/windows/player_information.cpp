/*
 * Shows one race player's standing and leads on to the action that fits: an attack on a rival, or
 * the engine or rooms page for the own ship. Show and Page set _playerId, and Fill looks the ship
 * up by that id each time, so no ship pointer is kept between race updates. While _isShowed is
 * true, a race update refills the window or closes it. Attack, Fix and Improve close the window as
 * they lead on to another page.
 */
#include "scenes/race/windows/player_information.h"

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

// Where the speed needle points, from upright, for a boosted and for a crashed ship.
constexpr float kBoostedArrow = -94.7143f;
constexpr float kCrashedArrow = 119.9569f;
// Improve opens the rooms page only above this engine level: 3 still leads to the engine, 4 to the
// rooms.
constexpr int kRoomsFromEngineLevel = 3;

}  // namespace

PlayerInformation* PlayerInformation::Instance = nullptr;
Command<> PlayerInformation::OnOpen;
Command<> PlayerInformation::OnClosed;
bool PlayerInformation::_isShowed = false;

void PlayerInformation::OnCreate() {
    Instance = this;
    // The hook reads Instance when it is called and captures nothing, so it can't reach into a
    // destroyed window.
    UINavigation::HidePlayerInformation = [] {
        if (Instance) Instance->Hide();
    };
}

void PlayerInformation::OnDestroy() {
    // A window that has been replaced leaves both the pointer and the hook to its successor.
    if (Instance != this) return;
    Instance = nullptr;
    UINavigation::HidePlayerInformation = nullptr;
}

void PlayerInformation::OnStart() {
    if (_nextProfileButton) _nextProfileButton->AddListener(*this, [this] { Next(); });
    if (_prevProfileButton) _prevProfileButton->AddListener(*this, [this] { Previous(); });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        // A closed window skips the update; Show fills it afresh the next time.
        if (!_isShowed) return;
        // The window closes by itself when the race is over.
        if (!race || !SailraceManager::CanPlay()) {
            Hide();
        } else {
            Fill();
        }
    });
}

void PlayerInformation::Show(std::int64_t playerId) {
    _playerId = playerId;
    if (SailraceManager::Ship(playerId)) {
        Fill();
        _isShowed = true;
        UIElements::Current().Show("TargetInfo", kCategory);
    }
    OnOpen.Execute();
}

void PlayerInformation::Hide() {
    // A second Hide stops here, so OnClosed runs once per opening.
    if (!_isShowed) return;
    _isShowed = false;
    UIElements::Current().Hide("TargetInfo", kCategory);
    OnClosed.Execute();
}

void PlayerInformation::Fill() {
    const auto* ship = _playerId ? SailraceManager::Ship(*_playerId) : nullptr;
    if (!ship) return;
    const auto& target = ship->Target();
    const auto& profile = target.Profile();
    const bool own = SailraceUtil::IsOwner(*ship);
    if (_avatar) _avatar->SetSprite(race_art::Avatar(profile.Avatar()));
    SetText(_name, SailraceUtil::PlayerName(profile));
    // The own score comes from the game data, once that is loaded, rather than from the profile
    // carried in the race.
    const int points = own && GameManager::Data ? GameManager::Data->Points() : profile.Points();
    SetText(_sailracePoints, MUtil::Tr("Sailrace.Info.Points", points));
    SetText(_yourPlaceInSialrace, "#" + std::to_string(ship->Place()));
    SetText(_distance, SailraceUtil::DistanceText(ship));
    if (_distanceImage) _distanceImage->SetFillAmount(RaceFraction(ship->Distance(), RaceLength()));
    ShowSpeed(*ship);
    SetActive(_you, own);
    SetActive(_myBack, own);
    SetActive(_enemyBack, !own);
    if (own) {
        const bool damaged = ShipManager::Data && HasDamage(*ShipManager::Data);
        // The own ship gets one of these two buttons: repair takes the place of improvement as
        // long as anything is damaged.
        SetActive(_fixButton, damaged);
        SetActive(_improveButton, !damaged);
        SetActive(_attackBtn, false);
        SetActive(_dontAllowAttackRect, false);
    } else {
        SetActive(_fixButton, false);
        SetActive(_improveButton, false);
        const auto& rival = target.Ship();
        // HasShip is asked first, so a target without a ship is never attackable. The result shows
        // either the attack button or the node that stands for a barred attack, not both.
        const bool attackable =
            target.HasShip() && (rival.EngineUpgrade().Current() > 0 ||
                                 std::any_of(rival.RoomUpgrades().begin(), rival.RoomUpgrades().end(),
                                             [](const auto& piece) { return piece.Current() >= 0; }));
        SetActive(_attackBtn, attackable);
        SetActive(_dontAllowAttackRect, !attackable);
    }
}

// Fuel decides first, then crash, then boost: a ship out of fuel reads 0 with the normal icon and
// an upright needle even if crashed, and one with fuel, a crash and a boost shows as crashed.
void PlayerInformation::ShowSpeed(const Protocol::SailraceShip& ship) {
    const int speed = ship.Fuel() > 0 ? ship.Speed() : 0;
    SetText(_speed, MUtil::Tr("Sailrace.Statistics.Speed.Value", speed));
    SpritePtr icon = _speedNormalSprite;
    float arrow = 0;
    if (ship.Fuel() > 0 && ship.Crash() <= 0 && ship.Boost() > 0) {
        icon = _speedBoostedSprite;
        arrow = kBoostedArrow;
    } else if (ship.Fuel() > 0 && ship.Crash() > 0) {
        icon = _speedCrashedSprite;
        arrow = kCrashedArrow;
    }
    if (_speedIcon) _speedIcon->SetSprite(icon);
    if (_speedArrow) _speedArrow->SetRotation(arrow);
    SetActive(_speedBoostIcon, ship.Fuel() > 0 && ship.Crash() <= 0 && ship.Boost() > 0);
    SetActive(_speedCrashIcon, ship.Fuel() > 0 && ship.Crash() > 0);
}

void PlayerInformation::Page(int step) {
    const auto race = SailraceManager::Data;
    if (!race || !_playerId) return;
    const auto* shown = SailraceManager::Ship(*_playerId);
    // A player who has left the race, or has no place yet, is paged from first place.
    const int place = shown && shown->Place() > 0 ? shown->Place() : 1;
    if (auto* ship = ShipByPlaceStep(*race, place, step)) {
        _playerId = SailraceUtil::Id(*ship);
        Fill();
    }
}

// Places count down toward the front, so Next steps by -1 and Previous by +1.
void PlayerInformation::Next() {
    Page(-1);
}

void PlayerInformation::Previous() {
    Page(+1);
}

void PlayerInformation::Attack() {
    const auto* ship = _playerId ? SailraceManager::Ship(*_playerId) : nullptr;
    if (!ship) {
        // The rival has left the race since the window was filled: the button goes dead and the
        // window stays open.
        if (auto* button = _attackBtn ? _attackBtn->Get<Button>() : nullptr) button->SetInteractable(false);
        return;
    }
    Analyst::LogProductEvent("ui_sailrace_attack");
    Log::Info("Revenge player: {}", *_playerId);
    // A copy is taken because GameManager::Target holds it after this call, when the race data
    // that owns the ship may have been replaced.
    const auto target = std::make_shared<Protocol::Target>(ship->Target());
    Hide();
    GameManager::Revenge(*target);
    GameManager::Target.Set(target);
    if (auto* navigation = Navigation()) navigation->SlotMachinePage();
}

void PlayerInformation::Fix() {
    const auto ship = ShipManager::Data;
    if (!ship) return;
    auto* navigation = Navigation();
    if (!navigation) return;
    // A damaged engine is handled first, and the rooms page follows only for other damage. With
    // nothing damaged the window stays open.
    if (ship->EngineUpgrade().IsDamaged()) {
        navigation->EnginePage();
    } else if (HasDamage(*ship)) {
        navigation->RoomsPage();
    } else {
        return;
    }
    Hide();
}

void PlayerInformation::Improve() {
    const auto ship = ShipManager::Data;
    auto* navigation = Navigation();
    if (!ship || !navigation) return;
    if (ship->EngineUpgrade().Current() > kRoomsFromEngineLevel) {
        navigation->RoomsPage();
    } else {
        navigation->EnginePage();
    }
    Hide();
}

}  // namespace sr
