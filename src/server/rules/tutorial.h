#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"
#include "server/rules/raids.h"
#include "server/rules/spin.h"

namespace sr::server {

/// The server's side of the guided tutorial. The player's step name (`tutorial`) follows the document's lists
/// "mainTutorial" then "sailraceTutorial"; while a step runs, every spin draws the row scripted for it, and the
/// step moves on when the player has claimed that spin or finished the raid it brought. A spin request never moves
/// the name: the client reads it at the reels' stop. "MainFinal" is free play until the room that opens the race is
/// reached; "Final" ends it all.
namespace tutorial {

/// The row the current step's spin draws; none outside the tutorial and in free play ("MainFinal", "Final").
std::optional<int> ScriptedSpin(const PlayerState& state, const DropTable& table);

/// Energy a player holds before a tutorial spin, so that a step never stalls for want of it.
void CoverSpin(PlayerState& state, int bet);

/// What claiming a spin did beyond moving the name on.
struct ClaimOutcome {
    bool shipChanged = false;  // a rival's scripted attack damaged the ship
};

/// After a claimed spin: moves the step on where it advances on the claim; the spin before the attack on the player
/// also damages piece 0 and leaves the news and the coins for its repair.
ClaimOutcome AfterClaim(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random, TimePoint now);

/// Makes the pending raid of a raid step one the player can finish: an attack no shield stops, a robbery whose
/// three attempts all pay, an event card that is a hole (the only card whose result the race holds back for the
/// tutorial). Updates `raid` too when given.
void ScriptRaid(PlayerState& state, std::optional<PendingRaid>* raid = nullptr);

/// After the client's report of a raid (an attack, a robbery, or an event card applied without a re-roll): moves
/// the raid's step on. Returns whether it did.
bool AfterRaid(PlayerState& state, const nlohmann::ordered_json& project, SlotType raid);

/// After an acknowledged upgrade: once the room that opens the race is reached, the engine's repair ends the main
/// tutorial and begins the race tutorial (any upgrade does when the player's repair step is already behind them).
/// Returns whether it did.
bool AfterUpgrade(PlayerState& state, const nlohmann::ordered_json& project, bool engine);

/// The client's "revengeStep" command: with no piece damaged, damages piece 0 and covers its repair. Harmless when
/// repeated. Returns whether the ship changed.
bool RevengeStep(PlayerState& state, const nlohmann::ordered_json& project);

/// Puts the player back at the start of the tutorial as a new account, keeping who they are; the prefs empty.
void Reset(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

/// The step after `name` in the document's lists; empty after the last.
std::string NextStep(const nlohmann::ordered_json& project, const std::string& name);

}  // namespace tutorial

}  // namespace sr::server
