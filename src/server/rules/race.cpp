/*
 * Runs the player's ship race against bots, from enrolment to the prize and the league change. The
 * race is kept as JSON in the player's features: CurrentRace parses a copy, a function changes
 * that copy, and StoreRace writes it back together with the flags that depend on it. SailRace
 * catches the race up from sailedToMs to the given moment in short steps. An endPlace of 0 marks a
 * running race; once EndForPlayer has set it, no more sailing or fuel is accepted and CompleteRace
 * can pay out.
 */
#include "server/rules/race.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "server/rules/bots.h"

namespace sr::server {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kMinuteMs = 60'000;
// A race runs for two days; most ships cross the line well before.
constexpr std::int64_t kRaceLengthMs = std::int64_t{48} * 60 * kMinuteMs;
// The race is sailed in steps of this many minutes, so a long absence costs a bounded amount of work.
constexpr int kStepMinutes = 5;
// With the player's ship this makes eight, which is also kLastPlace and the length of
// kPlacePoints, so these change together.
constexpr int kRivals = 7;
constexpr int kLastPlace = 8;
// Bots start with one to three units of fuel and, once dry, wait 30 minutes to 4 hours before taking on more.
constexpr int kFuelUnitsMin = 1;
constexpr int kFuelUnitsMax = 3;
constexpr int kRefuelWaitMin = 30;
constexpr int kRefuelWaitMax = 240;
// A refuelling bot now and then also takes a boost of half an hour to an hour and a half.
constexpr int kBoostPercent = 20;
constexpr int kBoostMinutesMin = 30;
constexpr int kBoostMinutesMax = 90;
// The player sets off with two units of fuel; spins bring more.
constexpr int kPlayerStartUnits = 2;
constexpr int kPromotedPlaces = 3;
constexpr int kDemotedFrom = 7;
constexpr int kTopLeague = 9;
// The race score a place earns.
constexpr std::array<int, kLastPlace> kPlacePoints{40, 30, 25, 15, 10, 8, 5, 3};

// The index is the league number kept in the player's state, and the text is matched against a
// record's "type", so reordering the names would move players to other leagues.
constexpr std::array<const char*, kTopLeague + 1> kLeagues{
    "Losers",     "IronLeague",     "CopperLeague",  "SteelLeague",   "SilverLeague",
    "GoldLeague", "PlatinumLeague", "DiamondLeague", "AllStarLeague", "UniverseChampions"};

int Int(const nlohmann::ordered_json& project, const char* key, int fallback) {
    auto it = project.find(key);
    return it != project.end() && it->is_number() ? it->get<int>() : fallback;
}

// The pointer refers into the project, so it is good only while that document lives unchanged.
// Null means there is no such league, and callers check for it.
const nlohmann::ordered_json* LeagueRecord(const nlohmann::ordered_json& project, int league) {
    if (league < 0 || league > kTopLeague) return nullptr;
    auto leagues = project.find("leagues");
    if (leagues == project.end() || !leagues->is_array()) return nullptr;
    for (const auto& record : *leagues) {
        if (record.is_object() && record.value("type", std::string()) == kLeagues[static_cast<std::size_t>(league)])
            return &record;
    }
    return nullptr;
}

// The first chest with the model wins, and an empty string means that none was found.
std::string ChestIdByModel(const nlohmann::ordered_json& project, int model) {
    auto chests = project.find("chests");
    if (chests == project.end() || !chests->is_array()) return {};
    for (const auto& chest : *chests) {
        if (chest.is_object() && chest.value("model", 0) == model) return chest.value("id", std::string());
    }
    return {};
}

// The prize chest of a final place: the place chest for 1 to 3 when the league has one, else its own chest.
std::string PrizeChest(const nlohmann::ordered_json& project, int league, int place) {
    const auto* record = LeagueRecord(project, league);
    if (!record) return {};
    static constexpr std::array<const char*, 3> kPlaceKeys{"firstPlace", "secondPlace", "thirdPlace"};
    if (place >= 1 && place <= 3) {
        const char* key = kPlaceKeys[static_cast<std::size_t>(place - 1)];
        if (record->contains(key) && (*record)[key].is_number()) {
            // A place chest whose model matches no chest gives an empty id, and the search goes on
            // to the league's own chest instead of ending without a prize.
            auto id = ChestIdByModel(project, (*record)[key].get<int>());
            if (!id.empty()) return id;
        }
    }
    return record->contains("chest") && (*record)["chest"].is_number()
               ? ChestIdByModel(project, (*record)["chest"].get<int>())
               : std::string();
}

// The list is never empty, which SpeedOf needs for front() and EnrolInRace for drawing an index. A
// speed shared by two ships is listed twice.
std::vector<int> ShipSpeeds(const nlohmann::ordered_json& project) {
    std::vector<int> speeds;
    if (auto ships = project.find("ships"); ships != project.end() && ships->is_array()) {
        for (const auto& ship : *ships) {
            if (ship.is_object() && ship.value("speed", 0) > 0) speeds.push_back(ship.value("speed", 0));
        }
    }
    // 60 units an hour is one unit of distance a minute in Sail.
    if (speeds.empty()) speeds.push_back(60);
    return speeds;
}

// An unknown ship, or one without a positive speed, gets the first usable speed of the project, so
// the player's ship can still move.
int SpeedOf(const nlohmann::ordered_json& project, const std::string& shipId) {
    if (auto ships = project.find("ships"); ships != project.end() && ships->is_array()) {
        for (const auto& ship : *ships) {
            if (ship.is_object() && ship.value("id", std::string()) == shipId && ship.value("speed", 0) > 0)
                return ship.value("speed", 0);
        }
    }
    return ShipSpeeds(project).front();
}

// The test for !bot keeps a bot with the same id from being taken for the player. The pointer
// refers into race.ships and would not survive adding a ship.
RaceShip* Own(Race& race, std::int64_t player) {
    for (auto& ship : race.ships) {
        if (ship.id == player && !ship.bot) return &ship;
    }
    return nullptr;
}

int Finished(const Race& race) {
    int count = 0;
    for (const auto& ship : race.ships) count += ship.finished > 0 ? 1 : 0;
    return count;
}

// Sails one ship for `minutes`: boosted ships gain the configured boost, crashed ones sail at half speed.
void Sail(RaceShip& ship, double minutes, int boost, int length) {
    // Fuel limits the sailing time: with 2 minutes of fuel in a 5-minute step the ship moves for 2
    // minutes and ends at exactly 0, the value that starts a bot's refuelling wait in SailRace.
    const double moving = std::min(minutes, ship.fuel);
    if (moving <= 0) {
        // A dry ship stands still, yet its boost and crash run down with the clock.
        ship.boost = std::max(0.0, ship.boost - minutes);
        ship.crash = std::max(0.0, ship.crash - minutes);
        return;
    }
    const double boosted = std::min(moving, ship.boost);
    const double crashed = std::min(moving, ship.crash);
    // Speeds are per hour, hence the 60. At speed 60 and boost 30, five fully boosted minutes gain
    // 5 + 2.5 = 7.5 units.
    double gained = moving * ship.speed / 60.0 + boosted * boost / 60.0;
    // Dividing by 120 takes away half of the hourly speed. If those five minutes are also crashed,
    // 5 * 90 / 120 = 3.75 comes off and 3.75 remains.
    gained -= crashed * (ship.speed + (boosted > 0 ? boost : 0)) / 120.0;
    // The cap stops a ship exactly on the line, and a crash can never push it backwards.
    ship.distance = std::min<double>(length, ship.distance + std::max(0.0, gained));
    ship.fuel -= moving;
    ship.boost = std::max(0.0, ship.boost - minutes);
    ship.crash = std::max(0.0, ship.crash - minutes);
}

// Ranking comes first because the stored places may date from before the latest step.
void EndForPlayer(Race& race, std::int64_t player) {
    Rank(race);
    if (const RaceShip* own = Own(race, player)) race.endPlace = own->place;
    // A 0 would read as a race still running, so a player without a ship in the race gets the last
    // place.
    if (race.endPlace == 0) race.endPlace = kLastPlace;
}

}  // namespace

// The keys must match those in RaceFromJson, which fills in a default for a key it does not find
// and reports nothing.
nlohmann::json ToJson(const Race& race) {
    nlohmann::json ships = nlohmann::json::array();
    for (const auto& s : race.ships) {
        ships.push_back({{"id", s.id},
                         {"bot", s.bot},
                         {"distance", s.distance},
                         {"speed", s.speed},
                         {"fuel", s.fuel},
                         {"boost", s.boost},
                         {"crash", s.crash},
                         {"finished", s.finished},
                         {"refuelAt", s.refuelAtMs},
                         {"place", s.place}});
    }
    return {{"id", race.id},
            {"league", race.league},
            {"distance", race.distance},
            {"started", race.startedMs},
            {"endsAt", race.endsAtMs},
            {"sailedTo", race.sailedToMs},
            {"endPlace", race.endPlace},
            {"ships", ships}};
}

std::optional<Race> RaceFromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("ships") || !json["ships"].is_array()) return std::nullopt;
    // value() throws when a key is present with an unsuitable type; the catch turns that into no
    // race at all.
    try {
        Race race;
        race.id = json.value("id", std::int64_t{0});
        // Keeps the league a valid index into kLeagues.
        race.league = std::clamp(json.value("league", 0), 0, kTopLeague);
        race.distance = json.value("distance", 0);
        race.startedMs = json.value("started", std::int64_t{0});
        race.endsAtMs = json.value("endsAt", std::int64_t{0});
        // Needs startedMs from above: a record without "sailedTo" is sailed from its start.
        race.sailedToMs = json.value("sailedTo", race.startedMs);
        race.endPlace = json.value("endPlace", 0);
        for (const auto& s : json["ships"]) {
            if (!s.is_object()) return std::nullopt;
            // The values are matched by position, so their order has to follow the fields of
            // RaceShip.
            race.ships.push_back({s.value("id", std::int64_t{0}), s.value("bot", false), s.value("distance", 0.0),
                                  s.value("speed", 0), s.value("fuel", 0.0), s.value("boost", 0.0),
                                  s.value("crash", 0.0), s.value("finished", 0), s.value("refuelAt", std::int64_t{0}),
                                  s.value("place", 0)});
        }
        // Id 0 stands for no race in ship.sailrace, and with a distance of 0 every ship would be
        // over the line at the first step.
        if (race.id == 0 || race.distance <= 0) return std::nullopt;
        return race;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// A broken record reads as no race, which lets EnrolInRace replace it.
std::optional<Race> CurrentRace(const PlayerState& state) {
    auto it = state.features.find("race");
    if (it == state.features.end()) return std::nullopt;
    return RaceFromJson(*it);
}

void StoreRace(PlayerState& state, const std::optional<Race>& race) {
    if (race) {
        state.features["race"] = ToJson(*race);
    } else {
        state.features.erase("race");
    }
    // The ship belongs to its race until the player has seen the end.
    state.ship.sailrace = race ? race->id : 0;
    // The slot machine offers fuel only while a race runs.
    state.features["racing"] = race && race->endPlace == 0;
}

// Without the key the threshold is 0, so racing is open from the first room.
bool CanRace(const PlayerState& state, const nlohmann::ordered_json& project) {
    return state.ship.currentRoom >= Int(project, "sailraceTutorActivation", 0);
}

// The refusals come before the first write and the first random draw, so a false result leaves the
// state as it was.
bool EnrolInRace(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random, TimePoint now) {
    if (CurrentRace(state) || !CanRace(state, project)) return false;
    const auto* league = LeagueRecord(project, state.league);
    if (!league || league->value("distance", 0) <= 0) return false;
    const int fuelTime = std::max(1, Int(project, "fuelTime", 1));
    const std::int64_t nowMs = UnixMs(now);

    Race race;
    // Ids grow with time and differ from the last one even within the same millisecond.
    race.id = std::max(nowMs, state.features.value("lastRace", std::int64_t{0}) + 1);
    // Kept apart from the race itself, so it is still there for the next id after CompleteRace has
    // removed the race.
    state.features["lastRace"] = race.id;
    race.league = state.league;
    race.distance = league->value("distance", 0);
    race.startedMs = nowMs;
    race.sailedToMs = nowMs;
    race.endsAtMs = nowMs + kRaceLengthMs;
    race.ships.push_back({state.id, false, 0, SpeedOf(project, state.ship.id),
                          static_cast<double>(kPlayerStartUnits * fuelTime), 0, 0, 0, 0, 0});
    std::vector<Bot> bots = Bots();
    // Shuffles the local list from its end; taking the first entries afterwards picks no entry
    // twice.
    for (std::size_t i = bots.size(); i > 1; --i) {
        std::swap(bots[i - 1], bots[static_cast<std::size_t>(Random::Below(random, i))]);
    }
    const auto speeds = ShipSpeeds(project);
    // A bot list shorter than seven gives a smaller race.
    for (int i = 0; i < kRivals && i < static_cast<int>(bots.size()); ++i) {
        RaceShip ship;
        ship.id = bots[static_cast<std::size_t>(i)].id;
        ship.bot = true;
        ship.speed = speeds[static_cast<std::size_t>(Random::Below(random, speeds.size()))];
        // With a fuelTime of 60, a draw of 2 gives 120 minutes of sailing.
        ship.fuel = Random::Range(random, kFuelUnitsMin, kFuelUnitsMax + 1) * fuelTime;
        race.ships.push_back(ship);
    }
    // All ships stand at 0 and ties keep list order, so the player, added first, starts in place
    // 1.
    Rank(race);
    state.features.erase("raceDone");
    StoreRace(state, race);
    return true;
}

// The race is stored even when the result is false: distances, fuel and sailedToMs have then moved
// on without an event worth reporting.
bool SailRace(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random, TimePoint now) {
    auto race = CurrentRace(state);
    if (!race || race->endPlace != 0) return false;
    const int boost = Int(project, "boost", 0);
    const int fuelTime = std::max(1, Int(project, "fuelTime", 1));
    // Time after the race's end is not sailed, however late the call comes.
    const std::int64_t until = std::min(UnixMs(now), race->endsAtMs);
    bool changed = false;
    while (race->sailedToMs < until && race->endPlace == 0) {
        // Twelve minutes away are sailed as steps of 5, 5 and 2; an absence of the full 48 hours
        // takes 576 steps.
        const std::int64_t stepMs = std::min<std::int64_t>(kStepMinutes * kMinuteMs, until - race->sailedToMs);
        const double minutes = static_cast<double>(stepMs) / kMinuteMs;
        const std::int64_t at = race->sailedToMs + stepMs;
        for (auto& ship : race->ships) {
            if (ship.finished > 0) continue;
            // The first step that finds a bot dry only sets its waiting time. If that step ends at
            // 10:00 and 30 minutes are drawn, the step ending at 10:30 refuels the bot, which then
            // sails in that same step.
            if (ship.bot && ship.fuel <= 0) {
                if (ship.refuelAtMs == 0) {
                    ship.refuelAtMs = at + Random::Range(random, kRefuelWaitMin, kRefuelWaitMax + 1) * kMinuteMs;
                } else if (at >= ship.refuelAtMs) {
                    ship.refuelAtMs = 0;
                    ship.fuel = Random::Range(random, kFuelUnitsMin, kFuelUnitsMax + 1) * fuelTime;
                    if (static_cast<int>(Random::Below(random, 100)) < kBoostPercent)
                        ship.boost = Random::Range(random, kBoostMinutesMin, kBoostMinutesMax + 1);
                    changed = true;
                }
            }
            Sail(ship, minutes, boost, race->distance);
            if (ship.distance >= race->distance) {
                // This ship still counts as unfinished here, so the first one across gets 1. Ships
                // that cross within one step are numbered in list order, with the player's ship at
                // the head.
                ship.finished = Finished(*race) + 1;
                changed = true;
            }
        }
        race->sailedToMs = at;
        const RaceShip* own = Own(*race, state.id);
        // Setting endPlace ends the loop, so the bots stop where they are and the table stays as
        // the player saw it end.
        if (!own || own->finished > 0) EndForPlayer(*race, state.id);
    }
    // Covers the race that ran out of time with the player still sailing; the place then comes
    // from the distance covered.
    if (race->endPlace == 0 && race->sailedToMs >= race->endsAtMs) EndForPlayer(*race, state.id);
    if (race->endPlace != 0) changed = true;
    Rank(*race);
    StoreRace(state, race);
    return changed;
}

// The minutes are added to the fuel left, without an upper limit. A ship that has finished takes
// none.
bool AddRaceFuel(PlayerState& state, double minutes) {
    auto race = CurrentRace(state);
    if (!race || race->endPlace != 0 || minutes <= 0) return false;
    RaceShip* own = Own(*race, state.id);
    if (!own || own->finished > 0) return false;
    own->fuel += minutes;
    StoreRace(state, race);
    return true;
}

// A prize count of 2 at bet 3 with a fuelTime of 10 gives 2 * 3 * 10 = 60 minutes. Each factor
// counts as at least 1.
bool AddSpinFuel(PlayerState& state, const nlohmann::ordered_json& project, const Claim& claim) {
    const int units = std::max(1, claim.row.prizeCount) * std::max(1, claim.bet);
    return AddRaceFuel(state, static_cast<double>(units) * std::max(1, Int(project, "fuelTime", 1)));
}

// Sorts pointers, so race.ships keeps its own order, on which ties here and in SailRace depend.
void Rank(Race& race) {
    std::vector<RaceShip*> order;
    for (auto& ship : race.ships) order.push_back(&ship);
    std::stable_sort(order.begin(), order.end(), [](const RaceShip* a, const RaceShip* b) {
        if ((a->finished > 0) != (b->finished > 0)) return a->finished > 0;
        if (a->finished > 0) return a->finished < b->finished;
        return a->distance > b->distance;
    });
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->place = static_cast<int>(i) + 1;
}

// Places 4 to 6 keep the league. The ends hold: place 1 in league 9 stays in 9, and place 8 in
// league 0 stays in 0.
int LeagueAfter(int league, int place) {
    if (place >= 1 && place <= kPromotedPlaces) return std::min(kTopLeague, league + 1);
    if (place >= kDemotedFrom) return std::max(0, league - 1);
    return league;
}

// Pays once: the held race is removed at the end, so a second call finds none and returns nothing.
std::optional<RaceReward> CompleteRace(PlayerState& state, const nlohmann::ordered_json& project, RandomSource& random,
                                       TimePoint now) {
    auto race = CurrentRace(state);
    if (!race || race->endPlace == 0) return std::nullopt;
    RaceReward reward;
    reward.place = race->endPlace;
    // The prize follows the league the race was sailed in, not the one the player moves to below.
    const std::string chest = PrizeChest(project, race->league, race->endPlace);
    if (!chest.empty()) {
        state.chests.push_back(chest);
        reward.chest = OpenChest(state, project, chest, random, now);
    }
    // Place 4 reads index 3 and earns 15. The clamp keeps a stored place outside 1 to 8 within the
    // table.
    state.points += kPlacePoints[static_cast<std::size_t>(std::clamp(race->endPlace, 1, kLastPlace) - 1)];
    state.league = LeagueAfter(race->league, race->endPlace);
    reward.league = state.league;
    // Keeps the final table for FinishedRace once the race itself is gone; the next enrolment
    // erases it.
    state.features["raceDone"] = ToJson(*race);
    StoreRace(state, std::nullopt);
    return reward;
}

// The held race is tried first, because a finished one stays there until CompleteRace moves it to
// "raceDone".
std::optional<Race> FinishedRace(const PlayerState& state, std::int64_t id) {
    if (auto race = CurrentRace(state); race && race->id == id && race->endPlace != 0) return race;
    auto it = state.features.find("raceDone");
    if (it == state.features.end()) return std::nullopt;
    auto race = RaceFromJson(*it);
    if (!race || race->id != id) return std::nullopt;
    return race;
}

// For place 3 the first two rivals in the list get finishes 1 and 2, the player gets 3, and the
// rest stay short of the line.
bool ArrangeRaceFinish(PlayerState& state, int place, TimePoint now) {
    auto race = CurrentRace(state);
    if (!race || race->endPlace != 0 || place < 1 || place > static_cast<int>(race->ships.size())) return false;
    int ahead = 0;
    for (auto& ship : race->ships) {
        // Earlier finishes are cleared, or their numbers would clash with those given out here.
        ship.finished = 0;
        if (ship.id == state.id && !ship.bot) continue;
        if (ahead < place - 1) {
            ship.distance = race->distance;
            ship.finished = ++ahead;
        } else {
            // One unit short of the line at most, so a rival meant to be behind does not stand on
            // it unfinished.
            ship.distance = std::min(ship.distance, race->distance - 1.0);
        }
    }
    if (RaceShip* own = Own(*race, state.id)) {
        own->distance = race->distance;
        own->finished = place;
    }
    // The clock only moves forward, even if `now` lies before the time already sailed to.
    race->sailedToMs = std::max(race->sailedToMs, UnixMs(now));
    EndForPlayer(*race, state.id);
    StoreRace(state, race);
    return true;
}

}  // namespace sr::server
