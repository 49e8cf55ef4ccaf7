/*
 * Leads a player through the tutorial by fixing what a step's spin gives and then moving
 * state.tutorial on. ScriptedSpin finds the table row for the current step, in the form that Spin
 * takes as its forced index, and CoverSpin must raise the energy before Spin checks it. The
 * script's advancesOnClaim flag then chooses who ends the step: AfterClaim for plain prizes, or
 * AfterRaid for raids, whose pending record ScriptRaid adjusts first. The order of the steps comes
 * from the document through NextStep; the scripts here merely tie a draw to a step's name.
 */
#include "server/rules/tutorial.h"

#include <algorithm>
#include <array>

#include "server/rules/profiles.h"
#include "server/rules/ship.h"

namespace sr::server::tutorial {

namespace {

// A step's energy never runs short of the highest bet.
constexpr int kTutorialEnergy = 20;
constexpr std::int64_t kScriptedRaider = 0;
constexpr int kHole = 5;
constexpr const char* kFixEngineKey = "FixEngineKey";

// A row fits when both its slot type and its result type equal `type` and its countSlots equals
// `count`; `step` is compared with state.tutorial letter for letter.
struct Script {
    const char* step;
    SlotType type;
    int count;
    bool advancesOnClaim;
};

// What each step's spins draw, and whether claiming one moves the step on (the raids move on when reported).
constexpr std::array kScripts{
    Script{"CoinEarning", SlotType::Coin, 3, true},
    Script{"ServerSpin1", SlotType::Coin, 2, true},
    Script{"ShieldEarning", SlotType::Shield, 3, true},
    Script{"ServerSpin2", SlotType::Coin, 2, true},
    Script{"Revenge", SlotType::Attack, 3, false},
    Script{"ServerSpin3", SlotType::Coin, 2, true},
    Script{"RobberyTarget", SlotType::Robbery, 3, false},
    Script{"ServerSpin4", SlotType::CoinPack, 3, true},
    Script{"YouAttacked", SlotType::Coin, 3, true},
    Script{"Energy", SlotType::Energy, 3, true},
    Script{"Autoroll", SlotType::Coin, 2, true},
    Script{"ServerSpin5", SlotType::Coin, 2, true},
    Script{"MaxBet", SlotType::CoinPack, 3, true},
    Script{"Sailrace", SlotType::Coin, 1, true},
    Script{"Fuel", SlotType::Fuel, 3, true},
    Script{"Event", SlotType::Event, 3, false},
};

// Null outside the tutorial and on steps without a script. The pointer leads into the constant
// table, so it stays good after the step changes.
const Script* ScriptOf(const PlayerState& state) {
    if (!state.inTutorial) return nullptr;
    for (const Script& script : kScripts)
        if (state.tutorial == script.step) return &script;
    return nullptr;
}

// "MainFinal" closes the main tutorial but leaves inTutorial set, so the second list can follow.
// An empty name, which NextStep gives after the last step or for an unknown one, ends both like
// "Final".
void Advance(PlayerState& state, const nlohmann::ordered_json& project) {
    state.tutorial = NextStep(project, state.tutorial);
    if (state.tutorial == "MainFinal") state.inMainTutorial = false;
    if (state.tutorial == "Final" || state.tutorial.empty()) {
        state.inTutorial = false;
        state.inMainTutorial = false;
    }
}

// Null when the room or piece lies outside its list, or when the list is missing; otherwise a
// pointer into `project`.
const nlohmann::ordered_json* PieceRecord(const nlohmann::ordered_json& project, int room, int piece) {
    auto rooms = project.find("rooms");
    if (rooms == project.end() || !rooms->is_array() || room < 0 || room >= static_cast<int>(rooms->size())) {
        return nullptr;
    }
    const auto& upgrades = (*rooms)[static_cast<std::size_t>(room)].find("upgrades");
    if (upgrades == (*rooms)[static_cast<std::size_t>(room)].end() || !upgrades->is_array()) return nullptr;
    if (piece < 0 || piece >= static_cast<int>(upgrades->size())) return nullptr;
    return &(*upgrades)[static_cast<std::size_t>(piece)];
}

// Half the price of the piece's next level, as a damaged piece is mended; 0 when it has none.
std::int64_t RepairPrice(const nlohmann::ordered_json& project, const PlayerState& state, int piece) {
    const auto* record = PieceRecord(project, state.ship.currentRoom, piece);
    if (!record || piece >= static_cast<int>(state.ship.pieces.size())) return 0;
    auto data = record->find("data");
    // At level 2 the price comes from data[3], so 900 there gives 450. An unbuilt piece at level
    // -1 looks at data[0].
    const int next = state.ship.pieces[static_cast<std::size_t>(piece)].level + 1;
    if (data == record->end() || !data->is_array() || next < 0 || next >= static_cast<int>(data->size())) return 0;
    return (*data)[static_cast<std::size_t>(next)].value("price", std::int64_t{0}) / 2;
}

bool DamageFirstPiece(PlayerState& state, const nlohmann::ordered_json& project) {
    if (state.ship.pieces.empty()) return false;
    // One damaged piece anywhere on the ship is enough to stop, so a repeated call does not take a
    // second level.
    for (const auto& piece : state.ship.pieces)
        if (piece.damaged) return false;
    ShipPart& first = state.ship.pieces.front();
    // Nothing built is nothing to damage; the attacked step then goes straight to its spin.
    if (first.level < 0) return false;
    // The same loss as a real attack, so that the repair gives back the level and no more.
    DamagePart(first);
    // Has to follow DamagePart, because RepairPrice looks one above the level that is left. Money
    // is raised to the price and not added to, so a richer player gains nothing.
    state.money = std::max(state.money, RepairPrice(project, state, 0));
    return true;
}

// The player's own record that the engine repair is done (or was never needed).
bool RepairBehind(const PlayerState& state) {
    // With exceptions turned off, broken text parses to a discarded value, which is not an object
    // and so reads as not repaired.
    const auto prefs = nlohmann::json::parse(state.prefs, nullptr, false);
    if (!prefs.is_object()) return false;
    const auto key = prefs.find(kFixEngineKey);
    return key != prefs.end() && key->is_string() && key->get<std::string>() == "1";
}

}  // namespace

// Prefers the first fitting row without a room or of the player's own room, and otherwise takes
// the first fitting row of another room. With fitting rows 4 (room 2) and 9 (room 0), a player in
// room 0 gets 9 and one in room 5 gets 4. Weights and the race flag are ignored, so the "Fuel"
// step finds its row outside a race.
std::optional<int> ScriptedSpin(const PlayerState& state, const DropTable& table) {
    const Script* script = ScriptOf(state);
    if (!script) return std::nullopt;
    std::optional<int> any;
    const int room = state.ship.currentRoom;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const DropRow& row = table.Row(i);
        if (row.slotType != script->type || row.resultType != script->type || row.countSlots != script->count) {
            continue;
        }
        if (!row.room || *row.room == room) return static_cast<int>(i);
        if (!any) any = static_cast<int>(i);
    }
    return any;
}

// Raises the energy to the largest of the three values and does not add to it: 7 energy with bet 3
// becomes 20, and with bet 50 it becomes 50.
void CoverSpin(PlayerState& state, int bet) {
    if (state.inTutorial) state.energy = std::max({state.energy, bet, kTutorialEnergy});
}

ClaimOutcome AfterClaim(PlayerState& state, const nlohmann::ordered_json& project, RandomSource&, TimePoint now) {
    ClaimOutcome outcome;
    const Script* script = ScriptOf(state);
    if (!script || !script->advancesOnClaim) return outcome;
    if (state.tutorial == "ServerSpin4") {
        // A rival's attack that no shield stops: the next step leads the player to the repair.
        outcome.shipChanged = DamageFirstPiece(state, project);
        // A missing "news" key appears as null here and is turned into a list. The entry goes to
        // the front, and it is written even when no piece could be damaged.
        auto& news = state.features["news"];
        if (!news.is_array()) news = nlohmann::json::array();
        news.insert(news.begin(),
                    nlohmann::json{{"player", kScriptedRaider}, {"type", 0}, {"date", UnixMs(now)}, {"value", 0}});
    }
    // Comes after the test for "ServerSpin4", since it overwrites the step's name.
    Advance(state, project);
    return outcome;
}

void ScriptRaid(PlayerState& state, std::optional<PendingRaid>* raid) {
    const Script* script = ScriptOf(state);
    auto pending = PendingRaidFromJson(state.features.value("raid", nlohmann::json()));
    // A pending raid of another kind than the step asks for is left as it was.
    if (!script || script->advancesOnClaim || !pending || pending->kind != script->type) return;
    if (pending->kind == SlotType::Attack) {
        pending->defended = false;
        pending->prize = std::max<std::int64_t>(pending->prize, 1);
    } else if (pending->kind == SlotType::Robbery) {
        std::int64_t step = 1;
        // Finds the largest step, at least 1, and then sets them all to it: 40, 100 and 70 become
        // 100 each, for a prize of 300.
        for (auto s : pending->steps) step = std::max(step, s);
        pending->prize = 0;
        for (auto& s : pending->steps) pending->prize += (s = step);
    } else {
        // Attack and Robbery are handled above, so of the scripts that wait for a raid this leaves
        // the "Event" step.
        pending->event = kHole;
    }
    // Saved to the state first; the caller's copy is optional, and `raid` may be null.
    state.features["raid"] = ToJson(*pending);
    if (raid) *raid = pending;
}

bool AfterRaid(PlayerState& state, const nlohmann::ordered_json& project, SlotType raid) {
    const Script* script = ScriptOf(state);
    // The kind must match the step, so a report of some other raid does not skip ahead.
    if (!script || script->advancesOnClaim || script->type != raid) return false;
    Advance(state, project);
    return true;
}

// Moves past "MainFinal", where the player waits between the two tutorial lists. It takes the
// activation room, 1 when the document names none, and either an engine upgrade or a repair noted
// in the prefs.
bool AfterUpgrade(PlayerState& state, const nlohmann::ordered_json& project, bool engine) {
    if (!state.inTutorial || state.tutorial != "MainFinal") return false;
    if (state.ship.currentRoom < project.value("sailraceTutorActivation", 1)) return false;
    // The room's prize chest leads the player to the engine; an earlier move on would hide the room's window.
    if (!engine && !RepairBehind(state)) return false;
    Advance(state, project);
    return true;
}

// Neither checks nor moves the step; with a piece already damaged it changes nothing and returns
// false.
bool RevengeStep(PlayerState& state, const nlohmann::ordered_json& project) {
    return DamageFirstPiece(state, project);
}

// Builds a new player and copies back what must survive. Fields not listed here return to their
// starting values, so a new field that should outlast a reset needs its own line.
void Reset(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    PlayerState fresh = NewPlayer("new", project, now);
    fresh.id = state.id;
    fresh.profile = state.profile;
    fresh.name = state.name;
    fresh.avatar = state.avatar;
    fresh.socialId = state.socialId;
    // One more than before, so the new state's time is strictly greater than that of the state it
    // replaces.
    fresh.lastTimeMs = state.lastTimeMs + 1;
    fresh.pushDisabled = state.pushDisabled;
    fresh.prefs = "{}";
    state = std::move(fresh);
}

// `found` carries over from one list to the next, so the last main step is followed by the first
// sail race step. With lists A, B and C, D, the step after B is C; after D, or for an unknown
// name, the result is empty.
std::string NextStep(const nlohmann::ordered_json& project, const std::string& name) {
    bool found = false;
    for (const char* list : {"mainTutorial", "sailraceTutorial"}) {
        auto it = project.find(list);
        if (it == project.end() || !it->is_array()) continue;
        for (const auto& record : *it) {
            if (!record.is_object()) continue;
            std::string id = record.value("id", std::string());
            // Checked before `found` is updated, so the record after the match is returned and not
            // the match itself.
            if (found) return id;
            found = id == name;
        }
    }
    return {};
}

}  // namespace sr::server::tutorial
