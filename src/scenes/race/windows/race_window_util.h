/*
 * The helpers here hold no state of their own: they read the game's shared records and managers at
 * each call. LeagueRecord and ChestFor are made to be chained, since the null that the first may
 * return is accepted by the second.
 */
#pragma once

// Small look-ups and setters that the race's windows share: missing nodes are skipped, a league number outside the
// table has no record.

#include <algorithm>
#include <string>

#include "base/clock.h"
#include "config/game_model.h"
#include "config/records/m_chest.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "ui/ui_navigation.h"

namespace sr::race_ui {

inline constexpr const char* kCategory = "Sailrace";
inline constexpr int kPrizePlaces = 3;
// The highest league number that has a record, itself included, so LeagueRecord accepts 0 to 9.
inline constexpr int kTopLeague = 9;
inline constexpr Color kOwnRow = Color::Hex(0xbff0a8);
inline constexpr Color kOtherRow = Color::Hex(0xfdf3dc);
inline constexpr Seconds kTooltipTime{6};

inline void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

inline void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

inline MChest* ChestFor(const MLeague* league, int place) {
    if (!league) return nullptr;
    MChest* chest = place == 1   ? league->FirstPlace
                    : place == 2 ? league->SecondPlace
                    : place == 3 ? league->ThirdPlace
                                 : nullptr;
    // A prize place without a chest of its own also falls back to the general chest. The result is
    // null only if there is no league or if that chest is missing as well.
    return chest ? chest : league->Chest;
}

inline const MLeague* LeagueRecord(int league) {
    // The range is checked before the cast, so no number outside the table reaches the look-up as
    // an enum value.
    if (!GameModel::Project || league < 0 || league > kTopLeague) return nullptr;
    return GameModel::Project->League(static_cast<sr::League>(league));
}

inline int PlayerLeague() {
    return static_cast<int>(GameManager::League.Get());
}

inline int RaceLength() {
    return SailraceUtil::RaceLength();
}

inline bool HasDamage(const Protocol::Ship& ship) {
    // Damage to the engine settles the answer at once; otherwise a single damaged room is enough.
    if (ship.EngineUpgrade().IsDamaged()) return true;
    return std::any_of(ship.RoomUpgrades().begin(), ship.RoomUpgrades().end(),
                       [](const auto& piece) { return piece.IsDamaged(); });
}

/// Lets a popup element leave by itself `stay` after it has come in.
inline void AutoHide(Component& owner, const Ref<UIElement>& element, Seconds stay) {
    UIElement* shown = element.TryGet();
    if (!shown) return;
    // The timer name is fixed, so elements with the same owner share it. The owner is held by
    // reference and the element by plain pointer, so both must still exist when the timer runs.
    shown->onInFinish.Subscribe(owner,
                                [&owner, shown, stay] { owner.After("AutoHide", stay, [shown] { shown->Hide(); }); });
}

inline UINavigation* Navigation() {
    return UINavigation::Instance;
}

}  // namespace sr::race_ui
