#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/chests.h"
#include "server/rules/player_state.h"
#include "server/rules/spin.h"

namespace sr::server {

/// One ship of a race as the server sails it: fractions of distance and minutes are kept, the wire gets whole ones.
struct RaceShip {
    std::int64_t id = 0;
    bool bot = false;
    double distance = 0;
    int speed = 0;  // distance units per hour
    double fuel = 0;
    double boost = 0;
    double crash = 0;
    /// The order in which it crossed the line, 1 first; 0 while it sails.
    int finished = 0;
    /// When a bot that ran dry takes on fuel again (Unix ms); 0 while it has fuel.
    std::int64_t refuelAtMs = 0;
    int place = 0;
    bool operator==(const RaceShip&) const = default;
};

/// The player's race: seven bots and the player, sailing toward the league's distance until the player crosses the
/// line or the race's time runs out. `endPlace` is the player's final place once the race is over for them.
struct Race {
    std::int64_t id = 0;
    int league = 0;
    int distance = 0;
    std::int64_t startedMs = 0;
    std::int64_t endsAtMs = 0;
    std::int64_t sailedToMs = 0;
    int endPlace = 0;
    std::vector<RaceShip> ships;
    bool operator==(const Race&) const = default;
};

nlohmann::json ToJson(const Race& race);
/// None for a missing or broken record.
std::optional<Race> RaceFromJson(const nlohmann::json& json);

/// The race the player sails in, or the finished one waiting for the player's word; none between races.
std::optional<Race> CurrentRace(const PlayerState& state);
void StoreRace(PlayerState& state, const std::optional<Race>& race);

/// The player's room has reached the document's "sailraceTutorActivation".
bool CanRace(const PlayerState& state, const nlohmann::ordered_json& project);

/// Enters the player into a new race of their league with seven bots, unless one is held or racing is not open yet.
/// True when a race was made.
bool EnrolInRace(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random, TimePoint now);

/// Sails the held race on to `now` in steps of a few minutes: ships burn fuel, dry bots refuel after a while, and
/// the race is over for the player when they cross the line or its time runs out, with the places fixed then.
/// True when something a player would see changed: a refuel, a finish, the end.
bool SailRace(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random, TimePoint now);

/// Fuel of a claimed fuel spin: its prize count in units, times the bet, each unit the document's "fuelTime".
bool AddSpinFuel(PlayerState& state, const nlohmann::ordered_json& project, const Claim& claim);

/// Fuel a spin brought, in minutes of sailing, added to the player's ship while the race runs. False otherwise.
bool AddRaceFuel(PlayerState& state, double minutes);

/// The places of a race: ships over the line in their order, then the others by distance, the farther first.
void Rank(Race& race);

/// What the player's word on a finished race pays: the prize chest of the place, already opened and credited, and
/// the league after it (places 1 to 3 up, 7 and 8 down). None when no finished race is held.
struct RaceReward {
    int place = 0;
    int league = 0;
    std::optional<OpenedChest> chest;
};
std::optional<RaceReward> CompleteRace(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random,
                                       TimePoint now);

/// The last finished race, kept for its table until the next race starts; none without one.
std::optional<Race> FinishedRace(const PlayerState& state, std::int64_t id);

/// Places the player `place` in the held race at once: those ahead cross the line before them. False without a
/// running race or for a place outside 1..8.
bool ArrangeRaceFinish(PlayerState& state, int place, TimePoint now);

/// The league that a final place leads to.
int LeagueAfter(int league, int place);

}  // namespace sr::server
