/*
 * Reads the document's "dropResults" into a weighted table and plays a spin in two calls that
 * share the player's state. Spin checks the bet, settles on a row index, takes the energy and
 * leaves index and bet in pendingSpin; AcquireSpin later consumes that record and credits the
 * row's prize. Because an index is kept and not the row itself, both calls need a table with the
 * same rows in the same order. Malformed rows throw while the table is built, whereas a refused
 * bet or a missing pending spin gives an empty optional.
 */
#include "server/rules/spin.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "server/rules/energy.h"

namespace sr::server {
namespace {

constexpr int kShieldCap = 3;
constexpr int kSubscribedShieldCap = 4;
constexpr int kAlwaysAllowedBets[] = {1, 2, 3};

struct SlotName {
    const char* name;
    SlotType type;
};
// Names are in lower case because ParseSlot lowers the text before it compares. The list also
// decides which numbers are accepted, so a new SlotType needs an entry here as well as a case in
// SlotName.
constexpr SlotName kSlotNames[] = {
    {"coin", SlotType::Coin},       {"energy", SlotType::Energy},     {"shield", SlotType::Shield},
    {"robbery", SlotType::Robbery}, {"attack", SlotType::Attack},     {"fuel", SlotType::Fuel},
    {"event", SlotType::Event},     {"tourcoin", SlotType::TourCoin}, {"coinpack", SlotType::CoinPack},
    {"none", SlotType::None},
};

// The client reads these two fields by name ignoring letter case, or as a number, and needs them present.
SlotType ParseSlot(const nlohmann::ordered_json& row, const char* key, std::size_t index) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_string()) {
        throw std::runtime_error(fmt::format("dropResults[{}] has no text \"{}\"", index, key));
    }
    std::string text = it->get<std::string>();
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& slot : kSlotNames) {
        if (lower == slot.name) return slot.type;
    }
    // Digits are matched against the enum's values: "100" gives None, while "9" has no entry and
    // ends in the throw below, as does "-1", whose sign is not a digit.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c); })) {
        const int value = std::stoi(text);
        for (const auto& slot : kSlotNames) {
            if (static_cast<int>(slot.type) == value) return slot.type;
        }
    }
    throw std::runtime_error(fmt::format("dropResults[{}] has an unknown \"{}\": \"{}\"", index, key, text));
}

// Missing keys, null, text and fractions such as 2.5 all give the fallback instead of an error.
int IntOr(const nlohmann::ordered_json& row, const char* key, int fallback) {
    auto it = row.find(key);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

// A missing or null list gives an empty table, from which Draw returns nothing. A bad row throws
// instead of being skipped, since a skipped row would shift the index of those after it.
DropTable DropTable::FromProject(const nlohmann::ordered_json& project) {
    DropTable table;
    auto list = project.find("dropResults");
    if (list == project.end() || list->is_null()) return table;
    if (!list->is_array()) throw std::runtime_error("\"dropResults\" is not a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& row = (*list)[i];
        if (!row.is_object()) throw std::runtime_error(fmt::format("dropResults[{}] is not an object", i));
        DropRow drop;
        drop.slotType = ParseSlot(row, "slotType", i);
        drop.resultType = ParseSlot(row, "resultType", i);
        drop.countSlots = IntOr(row, "countSlots", 0);
        drop.prizeCount = IntOr(row, "prizeCount", 0);
        // Without a "weight" the row stays at 0: it keeps its index and can still be forced, but
        // Draw passes over it.
        if (auto w = row.find("weight"); w != row.end()) {
            if (!w->is_number_integer() || w->get<std::int64_t>() < 0) {
                throw std::runtime_error(
                    fmt::format("dropResults[{}] has a \"weight\" that is not a whole number >= 0", i));
            }
            drop.weight = w->get<std::int64_t>();
        }
        // An explicit null is refused here like text; a row meant for every room leaves the key
        // out.
        if (auto r = row.find("room"); r != row.end()) {
            if (!r->is_number_integer() || r->get<int>() < 0) {
                throw std::runtime_error(fmt::format("dropResults[{}] has a \"room\" that is not a room number", i));
            }
            drop.room = r->get<int>();
            table._lastRoom = std::max(table._lastRoom, *drop.room);
        }
        table._rows.push_back(drop);
    }
    return table;
}

DrawContext DrawContext::Of(const PlayerState& state) {
    DrawContext context;
    const auto& f = state.features;
    context.room = state.ship.currentRoom;
    // A flag that is absent reads as false, which keeps fuel and tournament coin rows out of the
    // draw.
    context.racing = f.value("racing", false);
    context.inTournament = f.value("tournament", false);
    return context;
}

bool DropTable::Applies(std::size_t index, const DrawContext& context) const {
    const DropRow& row = _rows.at(index);
    if (row.weight <= 0) return false;
    // With rows up to room 4, a player in room 7 is compared as min(7, 4) = 4 and so draws from
    // room 4's rows.
    if (row.room && *row.room != std::min(context.room, _lastRoom)) return false;
    if (row.resultType == SlotType::Fuel && !context.racing) return false;
    if (row.resultType == SlotType::TourCoin && !context.inTournament) return false;
    return true;
}

// Adds up the weights that apply, picks a number below that total and walks the rows until the
// number falls inside one. Weights 5, 0 and 3 total 8; a pick of 6 passes row 0, leaving 1, skips
// row 1 and lands in row 2, as 1 < 3. Both loops must use the same test, or the pick could run
// past the last row.
std::optional<int> DropTable::Draw(RandomSource& random, const DrawContext& context) const {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < _rows.size(); ++i) total += Applies(i, context) ? _rows[i].weight : 0;
    if (total <= 0) return std::nullopt;
    auto pick = static_cast<std::int64_t>(Random::Below(random, static_cast<std::uint64_t>(total)));
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (!Applies(i, context)) continue;
        if (pick < _rows[i].weight) return static_cast<int>(i);
        pick -= _rows[i].weight;
    }
    return std::nullopt;  // unreachable: the pick lies below the total of the rows that apply
}

std::vector<int> AllowedBets(const nlohmann::ordered_json& project, int energy) {
    std::vector<int> bets(std::begin(kAlwaysAllowedBets), std::end(kAlwaysAllowedBets));
    auto list = project.find("bet");
    if (list == project.end() || !list->is_array()) return bets;
    for (const auto& bracket : *list) {
        if (!bracket.is_object()) continue;
        // Both ends belong to the bracket. A bracket without "maxEnergy" ends at 0, so it holds no
        // player with energy left.
        if (IntOr(bracket, "minEnergy", 0) <= energy && energy <= IntOr(bracket, "maxEnergy", 0)) {
            if (auto count = bracket.find("count"); count != bracket.end() && count->is_array()) {
                for (const auto& b : *count) {
                    if (b.is_number_integer()) bets.push_back(b.get<int>());
                }
            }
            // The search stops at the first bracket that fits, even when it has no "count" list.
            // Bets may repeat in the result, which Spin merely searches.
            break;
        }
    }
    return bets;
}

std::optional<int> Spin(PlayerState& state, const nlohmann::ordered_json& project, const DropTable& table, int bet,
                        RandomSource& random, TimePoint now, std::optional<int> forced) {
    const auto bets = AllowedBets(project, state.energy);
    if (bet <= 0 || std::find(bets.begin(), bets.end(), bet) == bets.end()) return std::nullopt;
    // Needed besides the list, because 1, 2 and 3 are in it even for a player with no energy.
    if (state.energy < bet) return std::nullopt;
    const bool forcedFits = forced && *forced >= 0 && static_cast<std::size_t>(*forced) < table.Size();
    // A forced row skips Applies, so its weight, room and the race and tournament flags play no
    // part. An index outside the table falls back to the draw.
    const auto index = forcedFits ? forced : table.Draw(random, DrawContext::Of(state));
    if (!index) return std::nullopt;
    // State changes from here on, once a row is certain, so a refused spin costs nothing.
    PayEnergy(state, bet, now);
    state.pendingSpin = PendingSpin{*index, bet};
    return index;
}

// AddSpinTournamentCoins also uses these names to look up the document's rules, where letter case
// counts.
const char* SlotName(SlotType type) {
    switch (type) {
        case SlotType::Coin: return "Coin";
        case SlotType::Energy: return "Energy";
        case SlotType::Shield: return "Shield";
        case SlotType::Robbery: return "Robbery";
        case SlotType::Attack: return "Attack";
        case SlotType::Fuel: return "Fuel";
        case SlotType::Event: return "Event";
        case SlotType::TourCoin: return "TourCoin";
        case SlotType::CoinPack: return "CoinPack";
        case SlotType::None: return "None";
    }
    return "None";
}

int ShieldCap(const PlayerState& state) {
    // The presence of the key decides, not its value, so the higher cap lasts until the key is
    // erased.
    return state.features.contains("subscription") ? kSubscribedShieldCap : kShieldCap;
}

std::optional<Claim> AcquireSpin(PlayerState& state, const DropTable& table, TimePoint now) {
    if (!state.pendingSpin) return std::nullopt;
    const PendingSpin spin = *state.pendingSpin;
    // Cleared before the checks below, so a second call finds nothing, even when this one ends
    // without a prize.
    state.pendingSpin.reset();
    if (spin.index < 0 || static_cast<std::size_t>(spin.index) >= table.Size()) return std::nullopt;
    const DropRow& row = table.Row(static_cast<std::size_t>(spin.index));
    if (row.countSlots <= 0) return std::nullopt;
    // Widened before multiplying, so that a large prize times the bet does not overflow an int.
    const std::int64_t amount = static_cast<std::int64_t>(row.prizeCount) * spin.bet;
    switch (row.resultType) {
        case SlotType::Coin:
        case SlotType::CoinPack: state.money += amount; break;
        case SlotType::Energy: GainEnergy(state, static_cast<int>(amount), now); break;
        case SlotType::Shield:
            // The bet does not multiply shields, and a row without a prize count still gives one.
            // Holding 2 with a prize of 2 gives min(3, 4) = 3 without a subscription.
            state.shields = std::min(ShieldCap(state), state.shields + std::max(1, row.prizeCount));
            break;
        default: break;  // raids, fuel and tournament coins are credited by their own features
    }
    return Claim{row, spin.bet};
}

}  // namespace sr::server
