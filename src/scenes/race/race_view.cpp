/*
 * Drives the track's lanes from the race data. Init empties the lanes and installs the hooks
 * through which the rest of the game reaches the track; the subscriptions then lead each change of
 * the race into UpdateSailrace, which hands the ships out to the lanes. Between those changes a
 * timer sails the ships on by the time passed. The drawn places are kept in _positions under the
 * race's id, so a reopened game resumes where it was and another race starts afresh. When the race
 * is gone, the lanes are emptied and the results may be asked for.
 */
#include "scenes/race/race_view.h"

#include <cmath>
#include <string>

#include "base/clock.h"
#include "base/log.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "ui/hint_notifications.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kFirstEmulation{15};
constexpr Seconds kEmulationPeriod{30};
// A stored place of this value reads as no place at all.
constexpr int kUnplaced = -1;

// Returns an object whatever is stored, so the code that looks up or adds keys needs no check of
// its own.
Json ReadPositions() {
    auto& prefs = Preferences::Device();
    if (!prefs.Has(RaceController::PositionsKey)) return Json::object();
    const JsonParse parsed = ParseJson(prefs.GetText(RaceController::PositionsKey));
    if (parsed.Ok() && parsed.root->is_object()) return *parsed.root;
    Log::Warn("The stored race positions are no object and are dropped");
    return Json::object();
}

// Gives 0 when no id is stored. A ship outside any race also carries 0, so the two compare as
// equal.
std::int64_t StoredRaceId(const Json& positions) {
    auto it = positions.find("id");
    return it != positions.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

RaceController* RaceController::Instance = nullptr;

// The stored places are read here, before UpdateSailrace asks for them. The hooks look at Instance
// when they are called and do not hold this controller.
void RaceController::Init() {
    Instance = this;
    _positions = ReadPositions();
    for (std::size_t i = 0; i < _raceItems.size(); ++i) {
        if (_raceItems[i]) _raceItems[i]->IdleStateInit(static_cast<int>(i));
    }
    UINavigation::RaceShow = [] {
        if (Instance) Instance->Show();
    };
    UINavigation::RaceHide = [] {
        if (Instance) Instance->Hide();
    };
    UINavigation::RaceCentreToLeader = [] {
        if (Instance) Instance->CentrateToLeader();
    };
    HintNotifications::TryEnableRaceNotify = [] { return Instance && Instance->TryEnableNotify(); };
    // An ended race opens the view regardless of the rest. Otherwise the ship must have reached
    // the activation room, and during the tutorial a race must already be there.
    UINavigation::ShowRaceView = [] {
        if (SailraceManager::End.Get()) return true;
        const auto ship = ShipManager::Data;
        if (!ship) return false;
        return ship->CurrentRoom() >= race_art::ActivationRoom() &&
               !(GameManager::InTutorial() && !SailraceManager::RxData.Get());
    };
}

void RaceController::AfterStart() {
    Every("Emulate", kFirstEmulation, kEmulationPeriod, [this] { Emulate(); });
    SailraceManager::End.Subscribe(*this, [this](const SailraceManager::EndPtr& end) {
        if (end) Finish(true);
    });
    SailraceManager::RxHistory.Subscribe(*this, [this](const SailraceManager::HistoryPtr& history) {
        if (history) HistoryState();
    });
}

// Follows the ship, the race and the quests until Disconnect. A change of the ship matters only
// once it belongs to no race and no end is waiting, as that may call for the results.
void RaceController::CompleteJoin() {
    _joinShip = ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) {
        if (IsSailraceComplete()) UpdateSailrace();
    });
    _joinRace = SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { UpdateSailrace(); });
    _joinQuests = QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr&) {
        for (auto& lane : _raceItems) {
            if (lane) lane->UpdateDistanceQuest();
        }
    });
}

// Drops the three subscriptions of CompleteJoin; those made in AfterStart are not touched here.
void RaceController::Disconnect() {
    _joinShip.Dispose();
    _joinRace.Dispose();
    _joinQuests.Dispose();
    for (auto& lane : _raceItems) {
        if (lane) lane->DisableEventEffects();
    }
    UIElements::Current().Hide("EventResult", "Sailrace", true);
}

void RaceController::OnDestroy() {
    // If another controller has taken over Instance, the hooks serve that one and must stay.
    if (Instance == this) {
        Instance = nullptr;
        UINavigation::RaceShow = nullptr;
        UINavigation::RaceHide = nullptr;
        UINavigation::RaceCentreToLeader = nullptr;
        UINavigation::ShowRaceView = nullptr;
        HintNotifications::TryEnableRaceNotify = nullptr;
    }
    SailraceHandler::OnDestroy();
}

bool RaceController::IsSailraceComplete() {
    const auto ship = ShipManager::Data;
    return ship && ship->Sailrace() == 0 && !SailraceManager::CanEnd();
}

// The flag is kept as well, so that UpdateSailrace can repeat the permission after it has filled
// the lanes.
void RaceController::Show() {
    _shown = true;
    for (auto& lane : _raceItems) {
        if (lane) lane->MayUpdatePosition(true);
    }
}

void RaceController::Hide() {
    _shown = false;
    for (auto& lane : _raceItems) {
        if (lane) lane->MayUpdatePosition(false);
    }
}

// Changes the copy in memory and marks it. OnFrame writes the whole object once per frame at most,
// however many lanes have moved.
void RaceController::SavePosition(int number, float y) {
    _positions["way" + std::to_string(number)] = y;
    _positionsDirty = true;
}

// Returns NaN for a lane without a usable place, which RaceItem::Update takes as the start of the
// lane.
float RaceController::GetPosition(int number) const {
    auto it = _positions.find("way" + std::to_string(number));
    if (it == _positions.end() || !it->is_number()) return std::nanf("");
    const float y = it->get<float>();
    return y == kUnplaced ? std::nanf("") : y;
}

// Brings the lanes in line with the race, or empties them when there is none.
void RaceController::UpdateSailrace() {
    const auto race = SailraceManager::Data;
    if (!race) {
        const auto ship = ShipManager::Data;
        // With stored places for race 42, a ship that still names 42 keeps them, as its race data
        // may yet come; a ship that names 0 has them deleted. Without ship data they are kept.
        const bool clear = ship && ship->Sailrace() != StoredRaceId(_positions);
        Finish(clear);
        if (!SailraceManager::RxHistory.Get()) WithoutHistoryState();
        EnableRace(false);
        return;
    }
    const bool newRace = StoredRaceId(_positions) != race->Id();
    if (newRace) {
        // Places from another race would put the new ships at wrong points, so they go before
        // GetPosition is asked. The new id reaches the device with the first saved place.
        _positions = Json::object();
        _positions["id"] = race->Id();
    }
    if (SailraceManager::CanPlay()) {
        EnableRace(true);
        UIElements::Current().Hide("EndSailracePart", "Sailrace");
    }
    // The data counts as current from now on, so the next Emulate adds only the time since this
    // update.
    _updateTime = Clock::UtcNow();
    const auto lanes = LaneOrder(*race, Corvex::Client::Id.load());
    for (std::size_t i = 0; i < _raceItems.size(); ++i) {
        auto& lane = _raceItems[i];
        if (!lane) continue;
        if (i < lanes.size()) {
            // Filled lanes count from 1, so the first one's place is stored under "way1".
            const int number = static_cast<int>(i) + 1;
            lane->Update(*lanes[i], number, GetPosition(number));
        } else if (lane->PlayerId) {
            lane->IdleStateInit(static_cast<int>(i));
        }
    }
    if (_shown) {
        for (auto& lane : _raceItems) {
            if (lane) lane->MayUpdatePosition(true);
        }
    }
    // A new race opens on the player's own ship.
    if (newRace) CentrateToPlayer();
}

// Each run moves _updateTime on, so that no stretch of time is sailed twice.
void RaceController::Emulate() {
    if (!SailraceManager::Data) return;
    // Measured on the UTC clock and never backwards, so a changed clock or zone sails nothing on.
    const std::int64_t now = Clock::UtcNow();
    const double minutes = ShipEmulation::MinutesBetween(_updateTime, now);
    _updateTime = now;
    for (auto& lane : _raceItems) {
        if (lane && lane->PlayerId) lane->Emulate(minutes);
    }
}

void RaceController::Finish(bool clear) {
    if (clear) {
        Preferences::Device().Delete(PositionsKey);
        _positions = Json::object();
        // A mark left from an earlier SavePosition would make OnFrame write the key again right
        // after its deletion.
        _positionsDirty = false;
    }
    for (std::size_t i = 0; i < _raceItems.size(); ++i) {
        if (_raceItems[i]) _raceItems[i]->IdleStateInit(static_cast<int>(i));
    }
}

void RaceController::EnableRace(bool on) {
    // While this is true, WithoutHistoryState does not ask for the results.
    _isEndRace = on;
}

// Asks for the results when a finished race's history arrives, but not before login or while a
// race can be played.
void RaceController::HistoryState() {
    if (!Corvex::Client::LoggedIn.load() || SailraceManager::CanPlay()) return;
    EnableRace(false);
    UIElements::Current().gameEvent.Raise("ShowRaceResults");
}

// Covers the case in which the race is over for the ship and no history has come.
void RaceController::WithoutHistoryState() {
    if (_isEndRace || !IsSailraceComplete()) return;
    EnableRace(false);
    UIElements::Current().gameEvent.Raise("ShowRaceResults");
}

// Null without an own ship and also while its lane is not filled yet, so callers check it.
RaceItem* RaceController::PlayerRaceItem() const {
    const auto* own = SailraceManager::CurrentShip();
    if (!own) return nullptr;
    for (const auto& lane : _raceItems) {
        if (lane && lane->PlayerId == SailraceUtil::Id(*own)) return lane.TryGet();
    }
    return nullptr;
}

}  // namespace sr
