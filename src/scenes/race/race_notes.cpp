// What the track points out: the notes that offer a rival to attack, the tutorial's hand on the closest one, and
// the result of a race event on the own lane.

#include <algorithm>
#include <string>
#include <vector>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_view.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kNotifyTime{5};
constexpr Seconds kEffectsRetry{0.5};

// One working piece is enough, be it the engine or a room upgrade. A piece with a negative Current
// or with damage does not count.
bool CanBeAttacked(const Protocol::Target& target) {
    if (!target.HasShip()) return false;
    const auto& ship = target.Ship();
    if (ship.EngineUpgrade().Current() >= 0 && !ship.EngineUpgrade().IsDamaged()) return true;
    return std::any_of(ship.RoomUpgrades().begin(), ship.RoomUpgrades().end(),
                       [](const auto& piece) { return piece.Current() >= 0 && !piece.IsDamaged(); });
}

// The ships that have not finished yet, the farthest first.
std::vector<const Protocol::SailraceShip*> SailingByDistance(const Protocol::Sailrace& race) {
    // The pointers lead into the given race and hold only as long as it does.
    std::vector<const Protocol::SailraceShip*> sailing;
    for (const auto& ship : race.Ships()) {
        if (ship.Distance() < SailraceUtil::RaceLength()) sailing.push_back(&ship);
    }
    // The stable sort keeps ships at equal distance in the race's own order, so the same data
    // gives the same pick each time.
    std::stable_sort(sailing.begin(), sailing.end(), [](auto* a, auto* b) { return a->Distance() > b->Distance(); });
    return sailing;
}

}  // namespace

void RaceController::DisableAllNotify() {
    for (auto& lane : _raceItems) {
        if (lane) lane->SwitchNotify(false);
    }
}

// True also when a target is chosen but none of the lanes holds it.
bool RaceController::TapToAttackAvailable() const {
    if (GameManager::InTutorial()) return false;
    // A rival already chosen as the target and sailing on a lane needs no note.
    const auto& target = GameManager::Target.Get();
    if (!target) return true;
    const std::int64_t id = ProfileUtils::Id(*target);
    return std::none_of(_raceItems.begin(), _raceItems.end(),
                        [id](const Ref<RaceItem>& lane) { return lane && lane->PlayerId == id; });
}

// Returns true only when a note was really put on a lane. While any lane is still empty it gives
// up before touching the notes that are already shown.
bool RaceController::TryEnableNotify() {
    const auto race = SailraceManager::Data;
    if (!race) return false;
    for (const auto& lane : _raceItems) {
        if (lane && !lane->PlayerId) return false;
    }
    DisableAllNotify();
    // Dropping the pending timer restarts the full time; otherwise an earlier call's timer would
    // hide the new note too soon.
    Cancel("Notify");
    After("Notify", kNotifyTime, [this] { DisableAllNotify(); });
    if (!TapToAttackAvailable()) return false;
    // Goes from the leader backwards and passes over the own ship and those with nothing left to
    // damage. A rival without a lane is passed over too, and the search goes on with the next.
    for (const auto* ship : SailingByDistance(*race)) {
        if (SailraceUtil::IsOwner(*ship) || !CanBeAttacked(ship->Target())) continue;
        for (auto& lane : _raceItems) {
            if (lane && lane->PlayerId == SailraceUtil::Id(*ship)) {
                lane->SwitchNotify(true);
                return true;
            }
        }
    }
    return false;
}

// Hides the old hands first, so that the hand does not stay on a lane that is no longer the pick.
void RaceController::SwitchHandOnClosestCompetitor() {
    HideHands();
    const auto race = SailraceManager::Data;
    if (!race) return;
    const auto sailing = SailingByDistance(*race);
    // Without any ship still sailing there is nothing to point at.
    if (sailing.empty()) return;
    // The leader of those still sailing stands as the fallback when no rival can be attacked, and
    // that may be the player's own ship. If the own ship leads and the second has a working
    // engine, the loop moves the hand to the second.
    const Protocol::SailraceShip* pick = sailing.front();
    for (const auto* ship : sailing) {
        if (!SailraceUtil::IsOwner(*ship) && CanBeAttacked(ship->Target())) {
            pick = ship;
            break;
        }
    }
    for (auto& lane : _raceItems) {
        if (lane && lane->PlayerId == SailraceUtil::Id(*pick)) lane->SwitchHand(true);
    }
}

void RaceController::HideHands() {
    for (auto& lane : _raceItems) {
        if (lane) lane->SwitchHand(false);
    }
}

// Writes the result's text and marks the own lane. An event type without a text keeps the label as
// it was, but still reaches the lane, where it clears the hole and the wind.
void RaceController::SwitchEventResult(const MEvent& event) {
    const auto* own = SailraceManager::CurrentShip();
    // Without an own ship the texts are built with a speed of 0.
    const int speed = own ? own->Speed() : 0;
    std::string text;
    switch (event.Type) {
        case EventType::Boost:
            text = MUtil::Tr(own && own->Fuel() <= 0 ? "Events.Boost.Result.Nofuel" : "Events.Boost.Result", speed);
            break;
        case EventType::Crash: text = MUtil::Tr("Events.Crash.Result", speed); break;
        case EventType::Storm: text = MUtil::Tr("Events.Storm.Result", event.Value); break;
        case EventType::Wind: text = MUtil::Tr("Events.Wind.Result", event.Value); break;
        case EventType::Hole: text = MUtil::Tr("Events.Hole.Result"); break;
        default: break;
    }
    if (_eventResultText && !text.empty()) _eventResultText->SetText(text);
    if (auto* lane = PlayerRaceItem()) lane->EnableEventEffects(static_cast<int>(event.Type));
}

// Closes the result by hand and returns to the slot page; DisableEventEffects alone leaves the
// page where it is.
void RaceController::DisableEventResult() {
    DisableEventEffects();
    UIElements::Current().Hide("EventResult", "Sailrace");
    if (UINavigation::Instance) UINavigation::Instance->SlotMachinePage();
}

// Clears the marks on the own lane once the race is there and all lanes have players. Until then
// it tries again every half second, because PlayerRaceItem could not yet find the lane.
void RaceController::DisableEventEffects() {
    const bool filled =
        SailraceManager::Data && std::all_of(_raceItems.begin(), _raceItems.end(),
                                             [](const auto& lane) { return lane && lane->PlayerId.has_value(); });
    if (!filled) {
        // Cancelling first keeps a single retry waiting, however often this is called meanwhile.
        Cancel("Effects");
        After("Effects", kEffectsRetry, [this] { DisableEventEffects(); });
        return;
    }
    if (auto* lane = PlayerRaceItem()) lane->DisableEventEffects();
}

}  // namespace sr
