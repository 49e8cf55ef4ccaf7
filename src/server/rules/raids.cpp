#include "server/rules/raids.h"

#include <algorithm>

#include <fmt/format.h>

#include "server/rules/bots.h"
#include "server/rules/race.h"

namespace sr::server {
namespace {

constexpr int kRobberyAttempts = 3;
// One attempt in this many misses.
constexpr std::uint64_t kRobberyMissOdds = 3;
// Out of four, the chance that each of a target's shields stops an attack.
constexpr std::uint64_t kShieldOdds = 4;
// The grain of a pet's chance to act.
constexpr std::uint64_t kChanceSteps = 1000;
constexpr const char* kParrot = "parrot";
constexpr const char* kRaccoon = "raccoon";
constexpr const char* kDog = "doggy";

constexpr const char* kEventTypes[] = {"Boost",    "Crash",   "Repair",    "Storm",     "Wind", "Hole",
                                       "Treasure", "Pirates", "Privateer", "Smuggling", "Fire", "Offer"};
constexpr int kBoost = 0;
constexpr int kCrash = 1;
constexpr int kRepair = 2;
constexpr int kStorm = 3;
constexpr int kWind = 4;
constexpr int kHole = 5;
constexpr int kTreasure = 6;
constexpr int kPirates = 7;
constexpr int kPrivateer = 8;
constexpr int kFire = 10;
// The cards that act on the player's race, drawn only while the player sails one.
constexpr int kRaceEvents[] = {0, 1, 3, 4, 5};

bool IsRaceEvent(int type) {
    return std::find(std::begin(kRaceEvents), std::end(kRaceEvents), type) != std::end(kRaceEvents);
}

bool Racing(const PlayerState& state) {
    const auto race = CurrentRace(state);
    return race && race->endPlace == 0;
}

int EventNumber(const nlohmann::ordered_json& record) {
    const std::string type = record.value("type", std::string());
    for (int i = 0; i < static_cast<int>(std::size(kEventTypes)); ++i) {
        if (type == kEventTypes[i]) return i;
    }
    return -1;
}

// The event cards that can be drawn, each once, in the configuration's order; a treasure when none can.
std::vector<int> DrawableEvents(const nlohmann::ordered_json& project, bool racing) {
    auto events = project.find("events");
    if (events == project.end() || !events->is_array()) return {kTreasure};
    std::vector<int> drawable;
    for (const auto& record : *events) {
        const int number = EventNumber(record);
        if (number >= 0 && (racing || !IsRaceEvent(number))) drawable.push_back(number);
    }
    if (drawable.empty()) return {kTreasure};
    return drawable;
}

int DrawEvent(const nlohmann::ordered_json& project, bool racing, RandomSource& random) {
    const auto drawable = DrawableEvents(project, racing);
    return drawable[Random::Below(random, drawable.size())];
}

// A fire burns one built piece that is still whole; none burns when there is none.
bool BurnPiece(ShipState& ship, RandomSource& random) {
    std::vector<ShipPart*> whole;
    for (auto& piece : ship.pieces) {
        if (piece.level >= 0 && !piece.damaged) whole.push_back(&piece);
    }
    if (whole.empty()) return false;
    DamagePart(*whole[Random::Below(random, whole.size())]);
    return true;
}

// The repair crew mends the cabin; the engine's repair belongs to the race.
bool RepairShip(ShipState& ship) {
    bool repaired = ship.wall.damaged;
    RepairPart(ship.wall);
    for (auto& piece : ship.pieces) {
        repaired = repaired || piece.damaged;
        RepairPart(piece);
    }
    return repaired;
}

std::int64_t EventValue(const nlohmann::ordered_json& project, int type) {
    auto events = project.find("events");
    if (events == project.end() || !events->is_array()) return 0;
    for (const auto& record : *events) {
        if (record.is_object() && EventNumber(record) == type) return record.value("value", std::int64_t{0});
    }
    return 0;
}

// A shielded attack pays the document's shielded share of a full one.
std::int64_t ShieldedPrize(const nlohmann::ordered_json& project, std::int64_t prize) {
    const auto full = project.value("succeedAttackPrize", std::int64_t{0});
    const auto shielded = project.value("shieldAttackPrize", std::int64_t{0});
    if (full <= 0 || shielded <= 0) return 0;
    return prize * shielded / full;
}

// The room's factor on a robbery's loot; 1 when the document has none for the room.
float RoomMultiplier(const nlohmann::ordered_json& project, int room) {
    const auto rooms = project.find("rooms");
    if (rooms == project.end() || !rooms->is_array() || rooms->empty()) return 1.0f;
    const auto index = std::min(static_cast<std::size_t>(std::max(0, room)), rooms->size() - 1);
    const auto& record = (*rooms)[index];
    const float factor = record.is_object() ? record.value("multiplierPrizeSlotMachine", 1.0f) : 1.0f;
    return factor > 0 ? factor : 1.0f;
}

// The pet the player has running at `now`; empty when none is.
std::string RunningPet(const PlayerState& state, TimePoint now) {
    const auto pets = state.features.find("pets");
    if (pets == state.features.end() || !pets->is_object()) return {};
    if (pets->value("expireAt", std::int64_t{0}) <= UnixMs(now)) return {};
    return pets->value("current", std::string());
}

struct PetAbility {
    float chance = 0;
    float coef = 0;
    int cabin = 0;  // the room from which the pet comes aboard
};

PetAbility AbilityOf(const nlohmann::ordered_json& project, const std::string& id) {
    const auto pets = project.find("pets");
    if (pets == project.end() || !pets->is_array()) return {};
    for (const auto& pet : *pets) {
        if (pet.is_object() && pet.value("id", std::string()) == id) {
            return {std::clamp(pet.value("abilityChance", 0.0f), 0.0f, 1.0f),
                    std::clamp(pet.value("abilityCoef", 0.0f), 0.0f, 1.0f), pet.value("cabin", 0)};
        }
    }
    return {};
}

bool Chance(RandomSource& random, float chance) {
    if (chance <= 0) return false;
    return static_cast<float>(Random::Below(random, kChanceSteps)) < chance * static_cast<float>(kChanceSteps);
}

// The percent a running subscription adds to a robbery; none without one.
std::optional<int> VipPercent(const PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    const auto it = state.features.find("subscription");
    if (it == state.features.end() || !it->is_object()) return std::nullopt;
    if (it->value("expireAtMs", std::int64_t{0}) <= UnixMs(now)) return std::nullopt;
    const auto list = project.find("subscriptions");
    if (list == project.end() || !list->is_array()) return std::nullopt;
    const std::string id = it->value("id", std::string());
    for (const auto& record : *list) {
        if (record.is_object() && record.value("id", std::string()) == id) {
            return record.value("attackRobberyPrize", 0);
        }
    }
    return std::nullopt;
}

// A race card's effect on the player's own race ship; false when the player sails no race.
bool ActOnRace(PlayerState& state, int type, std::int64_t amount) {
    auto race = CurrentRace(state);
    if (!race || race->endPlace != 0 || amount <= 0) return false;
    const auto own = std::find_if(race->ships.begin(), race->ships.end(),
                                  [&](const RaceShip& ship) { return ship.id == state.id && !ship.bot; });
    if (own == race->ships.end() || own->finished > 0) return false;
    const auto value = static_cast<double>(amount);
    switch (type) {
        case kBoost: own->boost += value; break;
        case kCrash: own->crash += value; break;
        case kWind: own->distance = std::min<double>(race->distance, own->distance + value); break;
        case kStorm:
        case kHole: own->distance = std::max(0.0, own->distance - value); break;
        default: return false;
    }
    Rank(*race);
    StoreRace(state, race);
    return true;
}

std::optional<PendingRaid> TakeRaid(PlayerState& state, SlotType kind) {
    auto raid = PendingRaidFromJson(state.features.value("raid", nlohmann::json()));
    if (!raid || raid->kind != kind) return std::nullopt;
    state.features.erase("raid");
    return raid;
}

}  // namespace

nlohmann::ordered_json EventOdds(const PlayerState& state, const nlohmann::ordered_json& project) {
    const auto drawable = DrawableEvents(project, Racing(state));
    // A card listed twice is drawn twice as often.
    std::vector<int> order;
    std::vector<int> count(std::size(kEventTypes), 0);
    for (const int type : drawable) {
        if (count[static_cast<std::size_t>(type)]++ == 0) order.push_back(type);
    }
    nlohmann::ordered_json odds = nlohmann::ordered_json::object();
    for (const int type : order) {
        const double share =
            static_cast<double>(count[static_cast<std::size_t>(type)]) / static_cast<double>(drawable.size());
        odds[kEventTypes[type]] = fmt::format("{:.1f}%", 100.0 * share);
    }
    return odds;
}

std::int64_t RobberyTotal(std::int64_t sum, int bet, float roomMultiplier, std::optional<int> vipPercent) {
    if (bet <= 1 && !vipPercent) return sum;
    // In single precision and truncated, as the scene works it out.
    const std::int64_t total = static_cast<std::int64_t>(roomMultiplier * static_cast<float>(sum)) * std::max(1, bet);
    if (!vipPercent) return total;
    const float share = static_cast<float>(*vipPercent) / 100.0f;
    return total + static_cast<std::int64_t>(share * static_cast<float>(total));
}

std::int64_t DogGuarded(std::int64_t total, float share) {
    const float kept = std::clamp(share, 0.0f, 1.0f);
    return total - static_cast<std::int64_t>(kept * static_cast<float>(total));
}

nlohmann::json ToJson(const PendingRaid& r) {
    return {{"kind", static_cast<int>(r.kind)},
            {"target", r.target},
            {"prize", r.prize},
            {"defended", r.defended},
            {"steps", r.steps},
            {"event", r.event},
            {"bet", r.bet},
            {"parrot", r.parrot},
            {"raccoon", r.raccoon},
            {"doggy", r.doggy}};
}

std::optional<PendingRaid> PendingRaidFromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    PendingRaid r;
    r.kind = static_cast<SlotType>(j.value("kind", 0));
    r.target = j.value("target", std::int64_t{0});
    r.prize = j.value("prize", std::int64_t{0});
    r.defended = j.value("defended", false);
    r.steps = j.value("steps", std::vector<std::int64_t>());
    r.event = j.value("event", 0);
    r.bet = j.value("bet", 1);
    r.parrot = j.value("parrot", false);
    r.raccoon = j.value("raccoon", false);
    r.doggy = j.value("doggy", false);
    return r;
}

std::int64_t CurrentTarget(PlayerState& state, RandomSource& random) {
    const auto target = state.features.value("target", std::int64_t{0});
    if (target != 0) return target;
    return NextTarget(state, random);
}

std::int64_t NextTarget(PlayerState& state, RandomSource& random) {
    const auto current = state.features.value("target", std::int64_t{0});
    const auto& bots = Bots();
    std::int64_t next = current;
    while (next == current) next = bots[Random::Below(random, bots.size())].id;
    state.features["target"] = next;
    return next;
}

std::optional<PendingRaid> StartRaid(PlayerState& state, const Claim& claim, const nlohmann::ordered_json& project,
                                     RandomSource& random, TimePoint now, const PlayerState* defender) {
    const auto kind = claim.row.resultType;
    if (kind != SlotType::Attack && kind != SlotType::Robbery && kind != SlotType::Event) return std::nullopt;
    PendingRaid raid;
    raid.kind = kind;
    raid.bet = claim.bet;
    raid.target = CurrentTarget(state, random);
    const std::int64_t base = static_cast<std::int64_t>(claim.row.prizeCount) * claim.bet;
    const auto bot = FindBot(raid.target);
    // Another player guards with what that player holds; a target the caller did not read guards with nothing.
    const PlayerState* player = !bot && defender && defender->id == raid.target ? defender : nullptr;
    if (kind == SlotType::Attack) {
        const int held = bot ? bot->shields : player ? player->shields : 0;
        const auto shields = static_cast<std::uint64_t>(std::max(0, held));
        raid.defended = Random::Below(random, kShieldOdds) < shields;
        raid.prize = raid.defended ? ShieldedPrize(project, base) : base;
        // The parrot's bomb falls only where the first one did not bounce off a shield.
        const std::string pet = RunningPet(state, now);
        raid.parrot = !raid.defended && pet == kParrot && Chance(random, AbilityOf(project, kParrot).chance);
    } else if (kind == SlotType::Robbery) {
        const std::string pet = RunningPet(state, now);
        raid.raccoon = pet == kRaccoon && Chance(random, AbilityOf(project, kRaccoon).chance);
        const PetAbility dog = AbilityOf(project, kDog);
        // A bot's dog guards only against players far enough along to keep pets themselves; a player's dog guards
        // while it runs.
        const bool guarded =
            bot ? bot->dog && state.ship.currentRoom >= dog.cabin : player && RunningPet(*player, now) == kDog;
        raid.doggy = guarded && Chance(random, dog.chance);
        // The steps are what the scene reveals, at bet 1; the credit is the sum the scene ends on.
        std::int64_t sum = 0;
        for (int i = 0; i < kRobberyAttempts + (raid.raccoon ? 1 : 0); ++i) {
            raid.steps.push_back(Random::Below(random, kRobberyMissOdds) == 0 ? 0 : claim.row.prizeCount);
            sum += raid.steps.back();
        }
        raid.prize = RobberyTotal(sum, claim.bet, RoomMultiplier(project, state.ship.currentRoom),
                                  VipPercent(state, project, now));
        if (raid.doggy) raid.prize = DogGuarded(raid.prize, dog.coef);
    } else {
        raid.event = DrawEvent(project, Racing(state), random);
    }
    state.features["raid"] = ToJson(raid);
    return raid;
}

std::optional<RaidOutcome> FinishAttack(PlayerState& state, std::optional<int> piece) {
    const auto raid = TakeRaid(state, SlotType::Attack);
    if (!raid) return std::nullopt;
    // Each bomb pays the prize; the parrot's falls on the piece the player hit.
    const std::int64_t paid = raid->parrot ? raid->prize * 2 : raid->prize;
    state.money += paid;
    RaidOutcome outcome{paid, piece.value_or(-1)};
    outcome.tournamentRule = raid->defended ? "AttackShielded" : "AttackSuccess";
    outcome.tournamentCount = raid->bet;
    return outcome;
}

std::optional<RaidOutcome> FinishRobbery(PlayerState& state) {
    const auto raid = TakeRaid(state, SlotType::Robbery);
    if (!raid) return std::nullopt;
    state.money += raid->prize;
    RaidOutcome outcome{raid->prize, -1};
    // A robbery that found coins with every attempt is the perfect one.
    const bool perfect = !raid->steps.empty() && std::all_of(raid->steps.begin(), raid->steps.end(),
                                                             [](std::int64_t step) { return step > 0; });
    outcome.tournamentRule = perfect ? "RobberyPerfect" : "RobberyPart";
    outcome.tournamentCount = raid->bet;
    return outcome;
}

std::optional<RaidOutcome> FinishEvent(PlayerState& state, bool reroll, const nlohmann::ordered_json& project,
                                       RandomSource& random) {
    auto raid = PendingRaidFromJson(state.features.value("raid", nlohmann::json()));
    if (!raid || raid->kind != SlotType::Event) return std::nullopt;
    if (reroll) {
        const int rerolls = state.features.value("rerolls", 0);
        if (rerolls <= 0) return std::nullopt;
        state.features["rerolls"] = rerolls - 1;
        raid->event = DrawEvent(project, Racing(state), random);
        state.features["raid"] = ToJson(*raid);
        return RaidOutcome{};
    }
    state.features.erase("raid");
    RaidOutcome outcome;
    // The event slot's message in a bottle.
    outcome.tournamentRule = "Bottle";
    outcome.tournamentCount = raid->bet;
    switch (raid->event) {
        case kTreasure:
        case kPrivateer:
            outcome.money = EventValue(project, raid->event) * raid->bet;
            state.money += outcome.money;
            break;
        case kPirates: state.money -= state.money / 2; break;
        case kFire: outcome.shipChanged = BurnPiece(state.ship, random); break;
        case kRepair: outcome.shipChanged = RepairShip(state.ship); break;
        default:
            outcome.raceChanged = ActOnRace(state, raid->event, EventValue(project, raid->event) * raid->bet);
            break;
    }
    return outcome;
}

}  // namespace sr::server
