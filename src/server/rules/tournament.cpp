/*
 * Keeps one timed run per player in state.features, next to a turn counter and the flag that the
 * spin rules read. Functions load a copy of the run with Stored, change it and write it back with
 * Store; a change that is not stored is lost. Bot scores are not saved but worked out from the
 * start time and the clock. UpdateTournament opens a run or, once its time is over, passes it to
 * EndTournament, which pays what is owed and starts the next. In between, spins and other actions
 * add coins, and ClaimTournamentStep pays the ladder.
 */
#include "server/rules/tournament.h"

#include <algorithm>

#include "server/rules/bots.h"
#include "server/rules/chests.h"

namespace sr::server {
namespace {

// Three days, or 259,200,000 ms. The end time is saved when a run starts, so a new length leaves a
// running tournament as it is.
constexpr std::int64_t kTournamentLengthMs = 3LL * 24 * 3600 * 1000;
constexpr std::int64_t kHourMs = std::int64_t{3600} * 1000;
// The bots' coins per hour lie between these, so that a player who spins now and then meets them mid-table.
constexpr std::int64_t kBotSlowestRate = 3;
// Serves as a modulus: for ids from 0 up, id % 9 is 0 to 8, which makes the rates 3 to 11 coins an
// hour.
constexpr std::int64_t kBotRateSpread = 9;
constexpr std::int64_t kBotHeadStart = 6;
constexpr int kPrizePlaces = 10;
constexpr const char* kRunKey = "tour";
// Store leaves this key in place when it clears a run, so the rotation goes on from where it was.
constexpr const char* kTurnKey = "tourTurn";
// The spin rules read this flag to draw tournament coins only while a tournament runs.
constexpr const char* kSpinFlag = "tournament";

// An empty list counts as missing, which lets StartNext divide by the size. The pointer leads into
// `project` and is good as long as that document is.
const nlohmann::ordered_json* Array(const nlohmann::ordered_json& project, const char* key) {
    const auto it = project.find(key);
    return it != project.end() && it->is_array() && !it->empty() ? &*it : nullptr;
}

const nlohmann::ordered_json* Record(const nlohmann::ordered_json& project, const char* key, const std::string& id) {
    const auto* records = Array(project, key);
    if (!records) return nullptr;
    for (const auto& record : *records) {
        if (record.is_object() && record.value("id", std::string()) == id) return &record;
    }
    return nullptr;
}

const nlohmann::ordered_json* Ladder(const nlohmann::ordered_json& project, const std::string& id) {
    const auto* ladder = Record(project, "tournamentSteps", id);
    if (!ladder) return nullptr;
    const auto steps = ladder->find("steps");
    // Unlike Array, this may return an empty list; Reached checks the size before it indexes.
    return steps != ladder->end() && steps->is_array() ? &*steps : nullptr;
}

bool Eligible(const PlayerState& state, const nlohmann::ordered_json& project) {
    const auto activation = project.find("tournamentActivation");
    // Without an activation room the limit is 0, so tournaments open from the first room.
    const int room = activation != project.end() && activation->is_number_integer() ? activation->get<int>() : 0;
    return !state.inTutorial && !state.inMainTutorial && state.ship.currentRoom >= room;
}

// Writes the flag and the run together, so that DrawContext does not offer tournament coins after
// the run is gone. An empty `run` erases the record.
void Store(PlayerState& state, const std::optional<TournamentRun>& run) {
    state.features[kSpinFlag] = run.has_value();
    if (!run) {
        state.features.erase(kRunKey);
        return;
    }
    state.features[kRunKey] = {{"id", run->id},     {"steps", run->steps},     {"coins", run->coins},
                               {"step", run->step}, {"startMs", run->startMs}, {"endMs", run->endMs}};
}

// A missing or wrongly typed field throws inside the try and counts as no run, which lets
// UpdateTournament start a new one in place of a broken record.
std::optional<TournamentRun> Stored(const PlayerState& state) {
    const auto it = state.features.find(kRunKey);
    if (it == state.features.end() || !it->is_object()) return std::nullopt;
    try {
        TournamentRun run;
        run.id = it->at("id").get<std::string>();
        run.steps = it->at("steps").get<std::string>();
        run.coins = it->at("coins").get<std::int64_t>();
        run.step = it->at("step").get<int>();
        run.startMs = it->at("startMs").get<std::int64_t>();
        run.endMs = it->at("endMs").get<std::int64_t>();
        // A negative step would become a huge index when Reached casts it to size_t.
        if (run.id.empty() || run.step < 0 || run.coins < 0) return std::nullopt;
        return run;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

/// Starts the tournament whose turn it is now; the ladder of the same position goes with it.
bool StartNext(PlayerState& state, const nlohmann::ordered_json& project, std::int64_t nowMs) {
    const auto* tournaments = Array(project, "tournaments");
    const auto* ladders = Array(project, "tournamentSteps");
    if (!tournaments || !ladders) return false;
    const std::int64_t turn = state.features.value(kTurnKey, std::int64_t{0});
    const auto count = static_cast<std::int64_t>(tournaments->size());
    // The double modulo keeps the index in range even for a negative turn: with 4 tournaments,
    // turn -1 gives (-1 + 4) % 4 = 3 and turn 5 gives 1.
    const auto& record = (*tournaments)[static_cast<std::size_t>(((turn % count) + count) % count)];
    // Fewer ladders than tournaments wrap around: with 5 tournaments and 3 ladders, position 4
    // takes ladder 4 % 3 = 1.
    const auto& ladder = (*ladders)[static_cast<std::size_t>(((turn % count) + count) % count % ladders->size())];
    state.features[kTurnKey] = turn + 1;
    // The run keeps ids and not positions, so reordering the document's lists does not switch a
    // running tournament to another record.
    Store(state, TournamentRun{record.value("id", std::string()), ladder.value("id", std::string()), 0, 0, nowMs,
                               nowMs + kTournamentLengthMs});
    return true;
}

// The step's "prize" is compared with the "model" number of the chests, and the first match gives
// the id. The different defaults, 0 and -1, keep a step without a prize from matching a chest
// without a model.
std::string StepChest(const nlohmann::ordered_json& project, const nlohmann::ordered_json& step) {
    const int model = step.value("prize", 0);
    if (const auto* chests = Array(project, "chests")) {
        for (const auto& chest : *chests) {
            if (chest.is_object() && chest.value("model", -1) == model) return chest.value("id", std::string());
        }
    }
    return {};
}

// `run.step` is the index of the next unpaid step. With values 10, 25 and 60, step 1 and 30 coins,
// 25 is reached; after that payment step 2 is not, since 60 > 30.
bool Reached(const nlohmann::ordered_json* ladder, const TournamentRun& run) {
    if (!ladder || run.step >= static_cast<int>(ladder->size())) return false;
    return (*ladder)[static_cast<std::size_t>(run.step)].value("value", 0) <= run.coins;
}

}  // namespace

std::optional<TournamentRun> CurrentTournament(const PlayerState& state) {
    if (state.inTutorial || state.inMainTutorial) return std::nullopt;
    return Stored(state);
}

bool UpdateTournament(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    const std::int64_t nowMs = UnixMs(now);
    // Stored is used instead of CurrentTournament, so a run found during a tutorial still ends on
    // time and is not replaced as if it were missing.
    const auto run = Stored(state);
    if (!run) return Eligible(state, project) && StartNext(state, project, nowMs);
    if (nowMs < run->endMs) return false;
    // The standings stop with the tournament's time, so the place is the one they gave when it ran out; the next
    // tournament starts now, however long the player was away.
    SeededRandom random{static_cast<std::uint64_t>(run->endMs)};
    // Place 0 leaves the ranking to EndTournament. Seeding with the run's end time gives the same
    // run the same seed, whenever the player returns.
    return EndTournament(state, project, 0, random, now);
}

std::vector<TournamentStanding> TournamentStandings(const PlayerState& state, TimePoint now) {
    std::vector<TournamentStanding> rows;
    const auto run = Stored(state);
    if (!run) return rows;
    // Held between 0 and the run's length: a clock behind the start counts as no time, and after
    // the end the scores stand still.
    const std::int64_t sailed = std::clamp<std::int64_t>(UnixMs(now) - run->startMs, 0, run->endMs - run->startMs);
    // Must stay the first row, because the stable sort keeps equal scores in the order they were
    // added.
    rows.push_back({state.id, run->coins});
    for (const auto& bot : Bots()) {
        // For id 13 the remainder is 4, so the rate is 7 and the head start 24; after 10 hours the
        // bot has 24 + 70 = 94 coins.
        const std::int64_t rate = kBotSlowestRate + bot.id % kBotRateSpread;
        // Each bot comes in with a few coins of its own, so that a new tournament's table is not all zeros.
        rows.push_back({bot.id, kBotHeadStart * (bot.id % kBotRateSpread) + rate * sailed / kHourMs});
    }
    // Ties go to the player, who got there first.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.coins > b.coins; });
    return rows;
}

int TournamentPlace(const PlayerState& state, TimePoint now) {
    const auto rows = TournamentStandings(state, now);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == state.id) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool AddTournamentCoins(PlayerState& state, const nlohmann::ordered_json& project, const std::string& rule,
                        int occurrences) {
    auto run = CurrentTournament(state);
    const auto* record = run ? Record(project, "tournaments", run->id) : nullptr;
    if (!record || occurrences <= 0) return false;
    const auto rules = record->find("rules");
    if (rules == record->end() || !rules->is_array()) return false;
    for (const auto& item : *rules) {
        // A rule without a "type" counts as "Coin". The first rule that matches decides, even when
        // its prize is 0.
        if (!item.is_object() || item.value("type", std::string("Coin")) != rule) continue;
        const int prize = item.value("prize", 0);
        if (prize <= 0) return false;
        run->coins += static_cast<std::int64_t>(prize) * occurrences;
        Store(state, run);
        return true;
    }
    return false;
}

bool AddSpinTournamentCoins(PlayerState& state, const nlohmann::ordered_json& project, const DropRow& row, int bet) {
    // Tested before the symbol count, so such a row earns coins however many symbols it shows. The
    // bet goes in as the number of occurrences: a rule prize of 2 at bet 3 adds 6.
    if (row.resultType == SlotType::TourCoin) return AddTournamentCoins(state, project, "TourCoin", bet);
    if (row.countSlots < 3) return false;
    switch (row.resultType) {
        case SlotType::Coin:
        case SlotType::Shield:
        case SlotType::Fuel:
        case SlotType::CoinPack: return AddTournamentCoins(state, project, SlotName(row.resultType), bet);
        default: return false;
    }
}

// Pays one step a call, so a player who has passed two steps needs two calls.
std::optional<std::string> ClaimTournamentStep(PlayerState& state, const nlohmann::ordered_json& project) {
    auto run = CurrentTournament(state);
    if (!run) return std::nullopt;
    const auto* ladder = Ladder(project, run->steps);
    if (!Reached(ladder, *run)) return std::nullopt;
    const std::string chest = StepChest(project, (*ladder)[static_cast<std::size_t>(run->step)]);
    // The step moves on even when its prize names no chest; otherwise it would block the steps
    // above it.
    ++run->step;
    Store(state, run);
    if (!chest.empty()) state.chests.push_back(chest);
    return chest;
}

bool EndTournament(PlayerState& state, const nlohmann::ordered_json& project, int place, RandomSource& random,
                   TimePoint now) {
    auto run = Stored(state);
    if (!run) return false;
    // The standings read the stored run, so the place has to be found before Store clears it
    // below.
    if (place <= 0) place = TournamentPlace(state, now);
    // Steps the player reached and never claimed are paid with the end.
    const auto* ladder = Ladder(project, run->steps);
    while (Reached(ladder, *run)) {
        const std::string chest = StepChest(project, (*ladder)[static_cast<std::size_t>(run->step)]);
        ++run->step;
        if (chest.empty()) continue;
        // Step chests are opened right here, whereas the place's chest further down is left
        // pending.
        state.chests.push_back(chest);
        OpenChest(state, project, chest, random, now);
    }
    const std::string placed = run->id + "." + std::to_string(place);
    // A place above 10, or one without a chest record in the document, gets the consolation chest.
    const bool prized = place >= 1 && place <= kPrizePlaces && Record(project, "chests", placed);
    state.chests.push_back(prized ? placed : run->id + "Consolation");
    // Cleared before StartNext, which writes nothing when the document has no tournaments or
    // ladders; the player is then left without a run instead of with the ended one.
    Store(state, std::nullopt);
    StartNext(state, project, UnixMs(now));
    return true;
}

}  // namespace sr::server
