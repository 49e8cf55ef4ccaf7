/*
 * Keeps the race map in step with the player's league, ship and race through subscriptions made in
 * OnStart. A league or ship update runs UpdateShipPosition, which gives each location a state
 * through Play, restarts the pin and picks the scroll height that OnFrame applies; a race update
 * only refills the distance and place bars. PlayAnimationToNewLocation starts a timed chain that
 * swaps the map for the track and then joins the next race. _currentLeague, _pinTime and _contentY
 * carry an update's result over to the frames that follow.
 */
#include "scenes/race/windows/map_controller.h"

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
#include "scenes/race/windows/end_sailrace_part.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/race_window_util.h"
#include "scenes/race/windows/sailrace_end_controller.h"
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

constexpr Seconds kMapMove{4.5};
// Counted from the end of the map move, so the join comes 4.5 + 7 = 11.5 seconds after
// PlayAnimationToNewLocation.
constexpr Seconds kJoinDelay{7};
constexpr float kPinBob = 10;
constexpr float kPinBobSpeed = 3;
constexpr Color kLockedWaters = Color::Hex(0x8a93a8);
const std::string kUp = "Up";
const std::string kDown = "Down";
const std::string kUpWithoutShip = "UpWithoutShip";
const std::string kDefaultState = "ToDefaultState";

}  // namespace

MapController* MapController::Instance = nullptr;

void MapController::OnStart() {
    Instance = this;
    // Play indexes _states without a check, so it must have one entry per location before a
    // subscription can call UpdateShipPosition.
    _states.assign(_locations.size(), kDefaultState);
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { UpdateSailrace(); });
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr& ship) {
        if (!ship) return;
        UpdateShipPosition();
        for (auto& image : _shipImg) {
            if (image) image->SetSprite(race_art::Ship(ship->Id()));
        }
        CheckBlocker();
    });
    GameManager::League.Subscribe(*this, [this](const Protocol::League&) { UpdateShipPosition(); });
    UINavigation::RxCurrent.Subscribe(*this, [this](const UINavigation::Page& page) {
        if (page == UINavigation::Page::Sailrace) CheckBlocker();
    });
}

void MapController::OnDestroy() {
    // A newer controller may already have taken over Instance and must not be cleared by the old
    // one going away.
    if (Instance == this) Instance = nullptr;
}

void MapController::SetDefaultValue() {
    if (_fillDistance) _fillDistance->SetFillAmount(0);
    if (_fillPlace) _fillPlace->SetFillAmount(0);
    SetText(_distance, MUtil::Tr("Sailrace.Statistics.Distance.Value", "-", "-"));
    SetText(_place, MUtil::Tr("Sailrace.Statistics.Place.Value", "-", "-"));
}

void MapController::UpdateSailrace() {
    // The dashes and empty bars come first, so the early return below leaves them instead of the
    // figures of an earlier race.
    SetDefaultValue();
    const auto race = SailraceManager::Data;
    const auto* own = SailraceManager::CurrentShip();
    if (!race || race->Ships().empty() || !own) return;
    // Without a race length the bar stays empty rather than dividing by nothing.
    if (_fillDistance) _fillDistance->SetFillAmount(RaceFraction(own->Distance(), RaceLength()));
    SetText(_distance, MUtil::Tr("Sailrace.Statistics.Distance.Value", UtilFormating::GetMoneyString(own->Distance()),
                                 UtilFormating::GetMoneyString(RaceLength())));
    const int count = static_cast<int>(race->Ships().size());
    const int place = DistancePlace(*race, Corvex::Client::Id.load());
    // The bar grows toward the front: place 3 of 12 fills 1 - 3/12 = 0.75, and place 12 of 12
    // leaves it empty.
    if (_fillPlace) _fillPlace->SetFillAmount(1.0f - static_cast<float>(place) / static_cast<float>(count));
    SetText(_place, MUtil::Tr("Sailrace.Statistics.Place.Value", place, count));
}

// kUp and kDown show the pin, kDefaultState shows the lock and greys the waters, and
// kUpWithoutShip shows neither pin nor lock.
void MapController::Play(int league, const std::string& state) {
    const auto i = static_cast<std::size_t>(league);
    _states[i] = state;
    const bool here = state == kUp || state == kDown;
    if (i < _pins.size()) SetActive(_pins[i], here);
    if (i < _locks.size()) SetActive(_locks[i], state == kDefaultState);
    if (i < _locations.size() && _locations[i]) {
        if (auto* waters = _locations[i]->Get<Image>())
            waters->color = state == kDefaultState ? kLockedWaters : Color::White();
    }
}

void MapController::UpdateShipPosition() {
    const int league = PlayerLeague();
    // A league number from the wire that has no location leaves the map as it is.
    if (league < 0 || league >= static_cast<int>(_locations.size())) return;
    _currentLeague = league;
    const auto end = SailraceManager::End.Get();
    for (int i = 0; i < static_cast<int>(_locations.size()); ++i) {
        // With the player in league 2 of 0 to 4, leagues 0 and 1 are open without a pin, 2 holds
        // the pin, and 3 and 4 are locked.
        if (i < league) {
            Play(i, kUpWithoutShip);
        } else if (i > league) {
            Play(i, kDefaultState);
        } else if (end) {
            Play(i, end->IsPromote() ? kUp : end->IsDemote() ? kDown : kDefaultState);
            // When the race ended with neither a promotion nor a demotion, Play has just hidden
            // this pin and shown this lock, so both are reversed here.
            SetActive(_pins[static_cast<std::size_t>(i)], true);
            SetActive(_locks[static_cast<std::size_t>(i)], false);
        } else {
            Play(i, kUp);
        }
    }
    // Restarts the drop in OnFrame, so a ship update replays it even when the league is unchanged.
    _pinTime = 0;
    if (static_cast<std::size_t>(league) < _contentHeights.size()) {
        _contentY = _contentHeights[static_cast<std::size_t>(league)];
        PlaceContent();
    }
}

void MapController::PlaceContent() {
    Node* content = _content.TryGet();
    if (!content) return;
    const Node* view = content->Parent();
    // Content 2000 high in a view of 1200 may shift 400 either way, so a wanted 650 becomes 400.
    // Content shorter than its view has no room to move and stays at 0.
    const float spare = view ? std::max(0.0f, (content->Size().y - view->Size().y) / 2) : 0;
    const Vec2 at{0, std::clamp(_contentY, -spare, spare)};
    if (content->AnchoredPosition() != at) content->SetAnchoredPosition(at);
}

void MapController::OnFrame() {
    // The window's height, and the room the waters make for the offer icons, change what the content may show.
    PlaceContent();
    // The marker over the player's waters bobs; after a move it drops in from above.
    _pinTime += Time::DeltaSeconds();
    const auto i = static_cast<std::size_t>(_currentLeague);
    if (i >= _pins.size() || !_pins[i]) return;
    // The pin starts 120 higher and sinks evenly over the first second, so 0.25 seconds in it is
    // still 90 up; after that only the bob between 60 and 80 is left.
    const float drop = std::max(0.0f, 1.0f - _pinTime) * 120.0f;
    _pins[i]->SetAnchoredPosition({0, 70 + drop + kPinBob * std::sin(_pinTime * kPinBobSpeed)});
}

void MapController::PlayAnimationToNewLocation() {
    UpdateShipPosition();
    SoundDatabase::Instance().Play("sailrace_map_move");
    Cancel("MapMove");
    // A join still waiting from an earlier move would otherwise fire in the middle of this one.
    Cancel("Join");
    After("MapMove", kMapMove, [this] { ChangeTownAnimationIsEnded(); });
}

void MapController::ChangeTownAnimationIsEnded() {
    auto& elements = UIElements::Current();
    elements.Hide("Map", kCategory);
    elements.Show("Header", "Main");
    elements.Show("Race", kCategory);
    SailraceEndController::IsActive.Set(false);
    if (!SailraceManager::Data) elements.Show("EndSailracePart", kCategory);
    After("Join", kJoinDelay, [] { SailraceManager::Join(); });
}

// Runs on ship updates and when the race page opens, so the remaining time in the text is the time
// at that moment. The room condition wins over the wait for a race.
void MapController::CheckBlocker() {
    const auto ship = ShipManager::Data;
    if (!ship) return;
    const int room = race_art::ActivationRoom();
    if (ship->CurrentRoom() < room) {
        SetActive(mapBlocker, true);
        SetText(mapBlockerText, MUtil::Tr("tutorial.sailrace.condition.text1", room));
    } else if (GameManager::InTutorial() && !SailraceManager::RxData.Get()) {
        SetActive(mapBlocker, true);
        SetText(mapBlockerText, MUtil::Tr("Sailrace.Race.results.untilstart") + " " +
                                    SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::TimeToStart));
    } else {
        SetActive(mapBlocker, false);
    }
}

}  // namespace sr
