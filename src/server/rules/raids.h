#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"
#include "server/rules/spin.h"

namespace sr::server {

/// A raid that a claimed spin won and the player has not finished yet: its kind, its target and what it pays.
/// It is credited once, when the client reports the end of its scene.
struct PendingRaid {
    SlotType kind = SlotType::Attack;
    std::int64_t target = 0;
    std::int64_t prize = 0;
    bool defended = false;
    std::vector<std::int64_t> steps;  // robbery attempts
    int event = 0;                    // the event card's type
    int bet = 1;
    bool parrot = false;   // the player's parrot drops a second bomb, paid as much again
    bool raccoon = false;  // the player's raccoon robs a fourth passenger
    bool doggy = false;    // the target's dog keeps part of the loot
    bool operator==(const PendingRaid&) const = default;
};

nlohmann::json ToJson(const PendingRaid& raid);
std::optional<PendingRaid> PendingRaidFromJson(const nlohmann::json& json);

/// What a robbery credits for the coins of its attempts at bet 1, as the scene works it out: the sum itself at bet 1
/// without a subscription; else the room's factor on the sum, truncated, times the bet, plus the subscription's
/// percent of that (`vipPercent`, none without one).
std::int64_t RobberyTotal(std::int64_t sum, int bet, float roomMultiplier, std::optional<int> vipPercent = {});
/// What is left of a robbery's total when the target's dog guards `share` (0 to 1) of it.
std::int64_t DogGuarded(std::int64_t total, float share);

/// The player's current raid target; a bot is drawn when the player has none.
std::int64_t CurrentTarget(PlayerState& state, RandomSource& random);
/// Draws a new target, never the current one, and makes it current.
std::int64_t NextTarget(PlayerState& state, RandomSource& random);

/// Starts the raid that a claimed Attack, Robbery or Event row won; none for any other row. A pet of the player's
/// running at `now` may take part (the parrot in an attack, the raccoon in a robbery), as may the target's dog.
/// A bot target guards with its own shields and dog; a target that is another player guards with those of
/// `defender`, that player's state (read before the raider's change, which holds the storage).
std::optional<PendingRaid> StartRaid(PlayerState& state, const Claim& claim, const nlohmann::ordered_json& project,
                                     RandomSource& random, TimePoint now, const PlayerState* defender = nullptr);

/// The chance of each event card that an Event row would draw for the player now, by the card's name, as percents
/// with one decimal.
nlohmann::ordered_json EventOdds(const PlayerState& state, const nlohmann::ordered_json& project);

/// What finishing a raid credited.
struct RaidOutcome {
    std::int64_t money = 0;
    int piece = -1;            // the room piece an attack hit; -1 for the engine
    bool shipChanged = false;  // an event card burnt or mended the player's ship
    bool raceChanged = false;  // an event card moved, sped up or slowed down the player's race ship
    // The tournament rule the raid counts for, and how often: a raid at a higher bet counts as many times.
    std::string tournamentRule;
    int tournamentCount = 0;
};

/// Credits the pending attack: its prize, or the shield's part when the target was shielded. None when no attack is
/// pending, so a hit reported twice pays once.
std::optional<RaidOutcome> FinishAttack(PlayerState& state, std::optional<int> piece);
std::optional<RaidOutcome> FinishRobbery(PlayerState& state);
/// Applies the event card; `reroll` draws another one instead, paid by a free re-roll when the player has one.
/// Treasure and a privateer pay their value times the bet, pirates take half the coins, a fire burns a built piece and
/// a repair mends the whole ship. The race's cards are drawn only while the player sails a race, and act on the
/// player's race ship with their value times the bet: a boost gives that many minutes at the boosted speed, a crash
/// that many at half speed, a fair wind carries the ship that far ahead (up to the line), a storm or a hole sets it
/// that far back (not behind the start).
std::optional<RaidOutcome> FinishEvent(PlayerState& state, bool reroll, const nlohmann::ordered_json& project,
                                       RandomSource& random);

}  // namespace sr::server
