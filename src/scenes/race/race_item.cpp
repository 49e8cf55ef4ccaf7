// One lane of the race track.

#include <algorithm>
#include <cmath>
#include <string>

#include "config/game_model.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/quests/quest_manager.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/race_window_util.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "session/analyst.h"
#include "session/game_manager.h"

namespace sr {

namespace {

using race_ui::SetActive;

// A ship eases toward its place at this rate per second; within this gap it counts as arrived.
constexpr float kShipEase = 1.5f;
// The gap is in the lane's own units, the same as _startY and _endY, and decides both whether the
// splash shows and whether Step still reports the ship as moving.
constexpr float kArrivedGap = 0.3f;
// A lane's arrow shows once its ship is this far out of the window, this far inside the window's edge.
constexpr float kArrowReach = 100;
constexpr float kArrowInset = 110;
constexpr float kShipTapScale = 1.15f;
constexpr Seconds kShipTapHalf{0.12};
constexpr float kIconTapScale = 1.2f;
constexpr Seconds kIconTapHalf{0.1};

// A pulse from the node's resting size and back; a tap during one restarts it from rest.
void Pulse(Node& node, float scale, Seconds half) {
    StopTweens(node);
    node.SetScale(1.0f);
    Animate(node).Scale({scale, scale}, half).Ease(Ease::OutQuad).Scale({1, 1}, half).Ease(Ease::InQuad);
}

}  // namespace

// Looks the ship up by its id on each call. An empty lane gives null, so each caller checks the
// result before it reads the race.
Protocol::SailraceShip* RaceItem::RaceShip() const {
    return PlayerId ? SailraceManager::Ship(*PlayerId) : nullptr;
}

// Empties the lane. Clearing PlayerId turns Emulate, the arrows and the profile into no-ops, and
// clearing _init lets the next Update place its ship at once instead of easing it there. The
// target and the drawn place both go to _startY, so Step finds no gap to close.
void RaceItem::IdleStateInit(int number) {
    _numWay = number;
    PlayerId.reset();
    if (_ship) _ship->SetSprite(race_art::Ship(""));
    if (_avatar) _avatar->SetSprite(race_art::Avatar(""));
    SetActive(_you, false);
    SetActive(_targetMark, false);
    if (_place) _place->SetText("-");
    for (auto* mark : {&_smoke, &_fire, &_ripples, &_splash, &_boost, &_crash, &_hole, &_wind, &_hand, &_note}) {
        SetActive(*mark, false);
    }
    SetActive(_upStrip, number % 2 == 0);
    SetActive(_downStrip, number % 2 != 0);
    _init = false;
    _targetShipPosition = _startY;
    Place(_startY);
}

// Takes the ship's state for this lane. The first call after IdleStateInit sets the sprite and the
// drawn place; later calls leave the drawn place alone and change the target, which Step then
// eases toward. A NaN storedY means that no place was saved, and the ship begins at _startY.
void RaceItem::Update(Protocol::SailraceShip& ship, int number, float storedY) {
    _numWay = number;
    PlayerId = SailraceUtil::Id(ship);
    SetActive(_vipFrame, ship.Target().Profile().Vip());
    if (!_init) {
        _init = true;
        if (_ship) _ship->SetSprite(race_art::Ship(ship.Target().HasShip() ? ship.Target().Ship().Id() : ""));
        SetActive(_upStrip, number % 2 == 0);
        SetActive(_downStrip, number % 2 != 0);
        Place(std::isnan(storedY) ? _startY : storedY);
    }
    _emulation.Init(&ship);
    // The position comes first because UpdateProfile compares the new target with _y to decide on
    // the splash.
    UpdatePosition();
    UpdateProfile();
}

// Sets the target and leaves the drawn ship to Step. With _startY 100, _endY 900 and a race
// fraction of 0.25 the target is 100 + 800 * 0.25 = 300. Without a ship or a race length the old
// target stays.
void RaceItem::UpdatePosition() {
    const auto* ship = RaceShip();
    if (!ship || SailraceUtil::RaceLength() <= 0) return;
    _targetShipPosition = _startY + (_endY - _startY) * RaceFraction(ship->Distance(), SailraceUtil::RaceLength());
    UpdateDistanceQuest();
}

// On a lane that is not the player's own, quest stays null, so model is null and the mark is
// hidden. The controller calls this for all lanes when the quests change, apart from any movement
// of the ship.
void RaceItem::UpdateDistanceQuest() {
    if (!_questMarker) return;
    const auto* ship = RaceShip();
    const Protocol::Quest* quest = ship && SailraceUtil::IsOwner(*ship) ? QuestManager::DistanceQuest() : nullptr;
    const MQuest* model = quest && GameModel::Project ? GameModel::Project->Quest(quest->Id()) : nullptr;
    // The mark stands where the own ship earns the distance quest, until the quest can be claimed.
    const bool shown = model && SailraceUtil::RaceLength() > 0 && !quest->Complete() && !QuestManager::Check(*quest);
    _questMarker->SetActive(shown);
    if (!shown) return;
    if (_questIcon) _questIcon->SetSprite(GameModel::RaceSprite(model->Chest));
    // The same mapping as the ship's target, so the ship meets the mark just as its distance
    // reaches the quest's value.
    const float y = _startY + (_endY - _startY) * RaceFraction(model->Value, SailraceUtil::RaceLength());
    _questMarker->SetAnchoredPosition({_questMarker->AnchoredPosition().x, y});
}

// Redraws what the lane tells about its player and ship. It runs on new race data and once more
// when the ship arrives, since the splash depends on the gap between _y and the target.
void RaceItem::UpdateProfile() {
    const auto* ship = RaceShip();
    if (!ship) return;
    const auto& target = ship->Target();
    const bool vip = target.Profile().Vip();
    SetActive(_vipFrame, vip);
    SetActive(_frame, !vip);
    if (_avatar) _avatar->SetSprite(race_art::Avatar(target.Profile().Avatar()));
    if (_place) _place->SetText(std::to_string(ship->Place()));
    SetActive(_you, SailraceUtil::IsOwner(*ship));
    const bool moving = ship->Speed() != 0 && ship->Fuel() > 0;
    // The exact opposite of moving: a ship with speed but no fuel rests too, and shows ripples
    // instead of a splash or a boost.
    const bool resting = ship->Speed() == 0 || ship->Fuel() <= 0;
    const bool damaged = target.HasShip() && race_ui::HasDamage(target.Ship());
    SetActive(_splash, moving && std::abs(_targetShipPosition - _y) > kArrivedGap);
    SetActive(_smoke, damaged);
    // Smoke marks any damage; the fire is added once the damaged ship has also stopped.
    SetActive(_fire, damaged && ship->Speed() == 0);
    SetActive(_ripples, resting);
    SetActive(_boost, ship->Boost() > 0 && ship->Crash() == 0 && !resting);
    SetActive(_crash, ship->Crash() > 0);
    const auto& chosen = GameManager::Target.Get();
    SetActive(_targetMark, chosen && chosen->HasProfile() && chosen->Profile().Id() == target.Profile().Id());
}

// Sails the lane on between two updates of the race, then derives the target again so that Step
// eases the ship to it.
void RaceItem::Emulate(double minutes) {
    if (!PlayerId) return;
    _emulation.Step(minutes);
    UpdatePosition();
}

// While the target's information is open the note stays hidden, even when asked for. Closing that
// window does not bring it back; that takes another call.
void RaceItem::SwitchNotify(bool on) {
    const bool infoOpen = UIElements::Current().IsVisible("TargetInfo", "Sailrace");
    SetActive(_note, on && !infoOpen);
}

void RaceItem::SwitchHand(bool on) {
    SetActive(_hand, on);
}

// Each call sets both marks, so an event of another type clears what the previous one left.
void RaceItem::EnableEventEffects(int eventType) {
    const auto type = static_cast<EventType>(eventType);
    SetActive(_hole, type == EventType::Hole);
    SetActive(_wind, type == EventType::Storm || type == EventType::Wind);
}

void RaceItem::OnStart() {
    if (_avatar) {
        if (Node* avatar = _avatar->GetNode().Parent()) {
            if (auto* tap = avatar->Get<Button>()) tap->AddListener(*this, [this] { AnimatePlayerIconTap(); });
        }
    }
}

// The notes of all lanes go first, so none is left pointing at a rival while the card is open.
void RaceItem::OpenInformationWindow() {
    if (!PlayerId) return;
    if (RaceController::Instance) RaceController::Instance->DisableAllNotify();
    if (PlayerInformation::Instance) PlayerInformation::Instance->Show(*PlayerId);
}

void RaceItem::OpenDistanceQuestInfo() {
    auto* popup = SailraceDistantQuestPopup::Instance;
    if (!popup) return;
    if (popup->Shown()) {
        popup->Hide();
    } else {
        popup->ShowQuestPopup();
    }
}

void RaceItem::AnimateShipTap() {
    if (_ship) Pulse(_ship->GetNode(), kShipTapScale, kShipTapHalf);
    Analyst::LogProductEvent("ui_sailrace_ship");
}

void RaceItem::AnimatePlayerIconTap() {
    if (_avatar) Pulse(_avatar->GetNode(), kIconTapScale, kIconTapHalf);
}

void RaceItem::DisableEventEffects() {
    SetActive(_hole, false);
    SetActive(_wind, false);
}

// Moves the ship one frame closer and returns true while it is still under way, which is the
// controller's sign to save its place. With a gap of 10 and 0.1 seconds the share is 0.15: the
// ship moves 1.5, 8.5 remain and the result is true. The cap of 1 keeps a long frame from
// overshooting the target.
bool RaceItem::Step(float seconds) {
    if (!_mayUpdate) return false;
    const float gap = _targetShipPosition - _y;
    if (std::abs(gap) <= 0.001f) return false;
    Place(_y + gap * std::min(1.0f, kShipEase * seconds));
    if (std::abs(_targetShipPosition - _y) > kArrivedGap) {
        SetActive(_splash, true);
        SetActive(_ripples, false);
        _profileUpdated = false;
        return true;
    }
    // The last stretch within kArrivedGap takes several frames; the flag makes the profile refresh
    // once per arrival and not in each of them.
    if (!_profileUpdated) {
        _profileUpdated = true;
        UpdateProfile();
    }
    return false;
}

// Moves the finish and keeps the ship at the same share of the lane. With a start of 100 and an
// end going from 900 to 500, a ship at 300 lands on 100 + 200 * 400 / 800 = 200, without a visible
// sail there. A lane without length on either side is not rescaled, which also avoids a division
// by zero.
void RaceItem::SetEnd(float endY) {
    const float before = _endY - _startY;
    const float after = endY - _startY;
    _endY = endY;
    if (before > 0 && after > 0) {
        Place(_startY + (_y - _startY) * after / before);
        _targetShipPosition = _startY + (_targetShipPosition - _startY) * after / before;
    }
    // Sets the target from the race itself where it is known, and moves the quest's mark to the
    // new scale.
    UpdatePosition();
}

void RaceItem::Place(float y) {
    _y = y;
    if (_mover) _mover->SetAnchoredPosition({0, y});
}

// Runs every frame with the open part of the window in world units, so both arrows are hidden
// before one may be shown. With view.y at 0, a ship at -150 gives -50, below the edge, and the
// down arrow stands at 110; a ship at -50 shows none.
void RaceItem::Centrate(const Rect& view) {
    if (!_upArrow || !_downArrow) return;
    _upArrow->SetActive(false);
    _downArrow->SetActive(false);
    if (!PlayerId || !_mover) return;
    const float y = _mover->WorldPosition().y;
    Node& lane = GetNode();
    const auto at = [&lane](Node& arrow, float worldY) {
        // The edge is a world height, while the arrow is placed within the lane, so the height is
        // converted first.
        const Vec2 local = lane.WorldToLocal({lane.WorldPosition().x, worldY});
        arrow.SetAnchoredPosition({0, local.y});
    };
    if (y + kArrowReach < view.y) {
        at(*_downArrow, view.y + kArrowInset);
        _downArrow->SetActive(true);
    } else if (y - kArrowReach > view.Top()) {
        at(*_upArrow, view.Top() - kArrowInset);
        _upArrow->SetActive(true);
    }
}

std::optional<float> RaceItem::Fraction() const {
    const auto* ship = RaceShip();
    const auto* race = SailraceManager::Model;
    if (!ship || !race || race->Distance <= 0) return std::nullopt;
    return std::clamp(static_cast<float>(ship->Distance()) / static_cast<float>(race->Distance), 0.0f, 1.0f);
}

}  // namespace sr
