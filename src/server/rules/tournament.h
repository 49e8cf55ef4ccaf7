#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"
#include "server/rules/spin.h"

namespace sr::server {

/// The tournament a player is in: the document's tournaments take turns, each running for a fixed time with the
/// ladder of the same position. `step` counts the ladder steps already paid.
struct TournamentRun {
    std::string id;
    std::string steps;
    std::int64_t coins = 0;
    int step = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    bool operator==(const TournamentRun&) const = default;
};

/// One row of a tournament's standings.
struct TournamentStanding {
    std::int64_t id = 0;
    std::int64_t coins = 0;
};

/// The running tournament; none before tournaments open for the player, in a tutorial, or for a broken record.
std::optional<TournamentRun> CurrentTournament(const PlayerState& state);

/// Catches the player's tournament up with `now`: opens the first one once the player's room reaches the
/// document's "tournamentActivation" outside the tutorials, ends one whose time ran out (its prize becomes pending)
/// and starts the next. True when anything changed.
bool UpdateTournament(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

/// Everybody's coins in the running tournament, best first; the bots earn theirs steadily with time.
std::vector<TournamentStanding> TournamentStandings(const PlayerState& state, TimePoint now);
/// The player's place among the standings, 1 first; 0 without a tournament.
int TournamentPlace(const PlayerState& state, TimePoint now);

/// Tournament coins earned by `occurrences` of what the rule named `rule` ("TourCoin", "Build", ...) counts.
/// False when no tournament runs or its rules pay nothing for it.
bool AddTournamentCoins(PlayerState& state, const nlohmann::ordered_json& project, const std::string& rule,
                        int occurrences);

/// The tournament coins of a claimed spin: its tournament coins, and three of a kind of what the rules count.
bool AddSpinTournamentCoins(PlayerState& state, const nlohmann::ordered_json& project, const DropRow& row, int bet);

/// Pays the first unpaid step when the coins have reached it: the step's prize chest becomes pending and its id is
/// returned, so that the caller opens it (empty for a step whose prize names no chest). None when no step is due.
std::optional<std::string> ClaimTournamentStep(PlayerState& state, const nlohmann::ordered_json& project);

/// Ends the running tournament in `place` (0: the place the standings give): reached unpaid steps are paid, the
/// place's prize chest "<id>.<place>" (places 1 to 10) or the consolation chest "<id>Consolation" becomes
/// pending, and the next tournament starts. False when none runs.
bool EndTournament(PlayerState& state, const nlohmann::ordered_json& project, int place, RandomSource& random,
                   TimePoint now);

}  // namespace sr::server
