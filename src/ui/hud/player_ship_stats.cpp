/*
 * Draws fuel, distance and speed for whichever ship a derived class has put in _ship. Timer ticks,
 * language changes and race pushes all enter through UpdateText, which writes placeholders and
 * then calls the virtual HandleSailraceData for the real values. While an event runs, the distance
 * and speed texts and the boost and crash icons wait in _afterEvent and are written in order when
 * it ends; fuel is drawn at once. The distance bar takes another path: a redraw stores its target,
 * and OnFixedStep moves the image towards it.
 */
#include "ui/hud/player_ship_stats.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/m_league.h"
#include "config/util_formating.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/hud/hud_rules.h"

namespace sr {

namespace {

constexpr Seconds kRedraw{1};
constexpr float kFillSettled = 0.01f;
constexpr Seconds kFixedStep{0.02};
constexpr const char* kDistanceKey = "Sailrace.Statistics.Distance.Value";
constexpr const char* kSpeedKey = "Sailrace.Statistics.Speed.Value";
constexpr const char* kFuelEmptyKey = "hud.fuel.empty";
constexpr const char* kHoursKey = "hud.fuel.time.hours";
constexpr const char* kMinutesKey = "hud.fuel.time.minutes";

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

// The fourth pip is index 3. With fewer pips, or an empty fourth slot, the result is null, which
// SetActive ignores.
Node* FourthParent(const std::vector<Node*>& pips) {
    return pips.size() > 3 && pips[3] ? pips[3]->Parent() : nullptr;
}

bool EventRunning() {
    return EventController::Instance && EventController::IsEventNow.Get();
}

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

}  // namespace

std::function<bool()> PlayerShipStats::OwnLaneShown;

PlayerShipStats::ShipPtr PlayerShipStats::OwnShip() {
    const Protocol::SailraceShip* own = SailraceManager::CurrentShip();
    if (!own || !SailraceManager::Data) return nullptr;
    // This shared_ptr points at the ship but owns the whole race, so the ship stays valid for as
    // long as a panel holds it, even after a new race replaces Data.
    return ShipPtr(SailraceManager::Data, own);
}

// Hours are not wrapped into days, and leftover seconds are dropped. 134 minutes give 2 hours and
// 134 % 60 = 14 minutes; below one hour the text without hours is used.
std::string PlayerShipStats::FuelTimeText(std::chrono::milliseconds left) {
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(left).count();
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left).count() % 60;
    if (hours > 0) return MUtil::Tr(kHoursKey, fmt::format("{:02}", hours), fmt::format("{:02}", minutes));
    return MUtil::Tr(kMinutesKey, fmt::format("{:02}", minutes));
}

void PlayerShipStats::OnCreate() {
    Localization::OnLanguageChanged.Subscribe(*this, [this] { UpdateText(); });
    Every("redraw", kRedraw, kRedraw, [this] { UpdateText(); });
    // Whether the fuel shows as pips is settled here and captured by the profile handler below.
    // Until a profile arrives the pips are off, the plus is on and the fourth pip's parent is
    // hidden.
    const bool pips = _fuelFill == nullptr;
    if (pips) {
        for (Node* pip : _fuels) SetActive(pip, false);
    }
    SetActive(_fuelPlus, true);
    if (pips) SetActive(FourthParent(_fuels), false);
    GameManager::RxData.Subscribe(*this, [this, pips](const GameManager::Profile& profile) {
        if (!profile) return;
        SetActive(_fuelPlus, !profile->has_subscription());
        if (pips) SetActive(FourthParent(_fuels), profile->has_subscription());
    });
    if (_fuelTime) _fuelTime->SetText(MUtil::Tr(kFuelEmptyKey));
    if (_fuelFill) _fuelFill->SetFillAmount(0);
    // Deferred writes wait for the event card in play and are written, in order, once it ends.
    EventController::IsEventNow.SubscribeChanges(*this, [this](bool running) {
        if (running) return;
        // The queue is moved to a local first, so the loop never walks a vector that a write could
        // add to. The clear gives the moved-from member a known empty state for the next event.
        auto writes = std::move(_afterEvent);
        _afterEvent.clear();
        for (auto& write : writes) write();
    });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { UpdateText(); });
}

void PlayerShipStats::AfterEvent(std::function<void()> write) {
    if (EventRunning()) {
        _afterEvent.push_back(std::move(write));
    } else {
        write();
    }
}

// The placeholders go out or into the queue before the real values, so a flush ends on the real
// ones. If there is no ship to draw, the dash for the distance stays. The speed text is captured
// by value, from the ship held before HandleSailraceData may pick another.
void PlayerShipStats::UpdateText() {
    const std::string speed = _ship ? std::to_string(_ship->speed()) : std::string("-");
    auto placeholders = [this, speed] {
        if (_distance) _distance->SetText(MUtil::Tr(kDistanceKey, "-"));
        if (_speed) _speed->SetText(MUtil::Tr(kSpeedKey, speed));
    };
    if (EventRunning()) {
        _afterEvent.push_back(placeholders);
    } else {
        placeholders();
    }
    HandleSailraceData();
}

void PlayerShipStats::HandleSailraceData() {
    // Without a race or a ship there is nothing to measure, so the pips go dark and the
    // placeholders from UpdateText remain.
    if (!SailraceManager::Data || !_ship) {
        if (_fuelFill == nullptr) ShowPips(0);
        return;
    }
    const float distance = static_cast<float>(_ship->distance());
    _currentDistanceFill = HudRules::DistanceFill(distance, SailraceUtil::RaceLength());
    if (_distance) {
        // The plain number is written directly, since this branch has already established that no
        // event is running. The grouped form goes through AfterEvent and may be written later, so
        // it is formatted now and captured as a string.
        if (OwnLaneShown && OwnLaneShown() && EventController::Instance && !EventController::IsEventNow.Get()) {
            _distance->SetText(MUtil::Tr(kDistanceKey, _ship->distance()));
        } else {
            const std::string grouped = UtilFormating::GetMoneyString(_ship->distance());
            AfterEvent([this, grouped] {
                if (_distance) _distance->SetText(MUtil::Tr(kDistanceKey, grouped));
            });
        }
    }
    int speed = _ship->speed();
    int units = SailraceUtil::FuelCount(*_ship);
    // An empty tank overrides what the ship reports: the speed reads 0 and no pip is lit, whatever
    // FuelCount returned.
    if (_ship->fuel() <= 0) {
        speed = 0;
        units = 0;
    }
    if (_fuelFill == nullptr) {
        ShowPips(units);
    } else if (const Protocol::SailraceShip* own = SailraceManager::CurrentShip()) {
        DrawFuelFill(*own);
    }
    // The speed is fixed at the time of the redraw, while the icons read the current ship when the
    // write runs.
    AfterEvent([this, speed] {
        if (_speed) _speed->SetText(MUtil::Tr(kSpeedKey, speed));
        SetBoostCrashIcons();
    });
}

void PlayerShipStats::ShowPips(int units) {
    for (std::size_t i = 0; i < _fuels.size(); ++i) SetActive(_fuels[i], static_cast<int>(i) < units);
    for (std::size_t i = 0; i < _hintFuels.size(); ++i) SetActive(_hintFuels[i], static_cast<int>(i) < units);
}

// The caller must have checked _fuelFill, which is used below without a test. 150 minutes fill a
// quarter of the bar; a negative count reads 00 minutes and is clamped to an empty bar.
void PlayerShipStats::DrawFuelFill(const Protocol::SailraceShip& own) {
    const int minutes = own.fuel();
    float fill = 0;
    if (SailraceManager::CanPlay() || minutes != 0) {
        const auto left = SailraceUtil::Current(Clock::UtcNow() + Ticks(std::chrono::minutes(minutes)).count());
        // The time shows whenever fuel is left; only an empty tank reads 00M.
        if (_fuelTime) _fuelTime->SetText(left && minutes > 0 ? FuelTimeText(*left) : MUtil::Tr(kMinutesKey, "00"));
        fill = HudRules::FuelFill(minutes);
    } else if (_fuelTime) {
        _fuelTime->SetText(MUtil::Tr(kFuelEmptyKey));
    }
    _fuelFill->SetFillAmount(fill);
    _currentFuelVal = minutes;
}

// Both icons are required before anything changes, including the effects and the speed icon.
// Without an own ship the markers stay as they were.
void PlayerShipStats::SetBoostCrashIcons() {
    if (!_boostIcon || !_crashIcon) return;
    const Protocol::SailraceShip* own = SailraceManager::CurrentShip();
    if (!own) return;
    const HudRules::Markers markers = HudRules::SpeedMarkers(own->fuel(), own->boost(), own->crash());
    SetActive(_boostIcon, markers.boost);
    SetActive(_boostVFX, markers.boost);
    SetActive(_crashIcon, markers.crash);
    SetActive(_crashVFX, markers.crash);
    if (_speedIcon) {
        using Icon = HudRules::Markers::Icon;
        const SpritePtr& sprite = markers.icon == Icon::Crash   ? _crashSpeed
                                  : markers.icon == Icon::Boost ? _boostSpeed
                                                                : _normalSpeed;
        // A sprite left unset in the scene keeps the picture already shown.
        if (sprite) _speedIcon->SetSprite(sprite);
    }
}

void PlayerShipStats::UpdateSpeedAndDistance() {
    if (!_ship) return;
    if (_distance) _distance->SetText(MUtil::Tr(kDistanceKey, UtilFormating::GetMoneyString(_ship->distance())));
    if (_speed) _speed->SetText(MUtil::Tr(kSpeedKey, _ship->speed()));
}

// Each step starts from the bar's present fill, so it covers a share of the remaining gap and the
// glide slows as it nears the target. At a fill speed of 1, t is 0.02 and a step closes about
// 0.12% of the gap. During an event, a bar within 0.01 of its target is left alone.
void PlayerShipStats::OnFixedStep() {
    if (!_distanceImg) return;
    const float fill = _distanceImg->FillAmount();
    if (EventRunning() && std::abs(fill - _currentDistanceFill) <= kFillSettled) return;
    _distanceImg->SetFillAmount(
        SmoothStep(fill, _currentDistanceFill, _distanceFillSpeed * static_cast<float>(kFixedStep.count())));
}

}  // namespace sr
