/*
 * Keeps the player's cards and completed sets under one key of the state's features, as an "owned"
 * object from card id to count and a "complete" array of rooms. GainCard raises the counts,
 * ViewCards joins them with the document's sets for display, and CompleteCardSet checks a set
 * against them and makes its prize chest pending.
 */
#include "server/rules/collections.h"

#include <algorithm>

namespace sr::server {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "cards";

// Gives a reference into the state, so writes through it are kept. A missing or non-object value
// is replaced by an empty record first, which is why the read-only ViewCards looks the key up
// itself.
nlohmann::json& Cards(PlayerState& state) {
    nlohmann::json& cards = state.features[kKey];
    if (!cards.is_object()) cards = {{"owned", nlohmann::json::object()}, {"complete", nlohmann::json::array()}};
    return cards;
}

const Json* SetOf(const Json& project, int room) {
    auto sets = project.find("collections");
    if (sets == project.end() || !sets->is_array()) return nullptr;
    for (const auto& set : *sets) {
        if (set.is_object() && set.value("room", -1) == room) return &set;
    }
    return nullptr;
}

// Sets refer to their prize by the chest's "model" number, while pending chests are held by "id";
// this translates one to the other. The first match wins, and empty means none.
std::string ChestId(const Json& project, int model) {
    auto chests = project.find("chests");
    if (chests == project.end() || !chests->is_array()) return {};
    for (const auto& chest : *chests) {
        if (chest.is_object() && chest.value("model", -1) == model) return chest.value("id", std::string());
    }
    return {};
}

}  // namespace

void GainCard(PlayerState& state, int card, int count) {
    nlohmann::json& owned = Cards(state)["owned"];
    const std::string key = std::to_string(card);
    // A count of 0 or less still adds one card. JSON object keys are strings, hence the id as
    // text.
    owned[key] = owned.value(key, 0) + std::max(count, 1);
}

std::vector<CardSetView> ViewCards(const PlayerState& state, const Json& project) {
    std::vector<CardSetView> view;
    auto found = state.features.find(kKey);
    if (found == state.features.end() || !found->is_object()) return view;
    const auto owned = found->value("owned", nlohmann::json::object());
    const auto complete = found->value("complete", nlohmann::json::array());
    auto sets = project.find("collections");
    if (sets == project.end() || !sets->is_array()) return view;
    for (const auto& set : *sets) {
        if (!set.is_object()) continue;
        CardSetView entry{set.value("room", 0), {}, false};
        entry.complete = std::find(complete.begin(), complete.end(), entry.room) != complete.end();
        for (const auto& card : set.value("items", nlohmann::json::array())) {
            const int id = card.value("id", 0);
            // The presence of the key decides ownership, not the count. Owned ids that the set
            // does not list never show up here.
            if (auto count = owned.find(std::to_string(id)); count != owned.end()) entry.cards[id] = count->get<int>();
        }
        if (!entry.cards.empty() || entry.complete) view.push_back(std::move(entry));
    }
    return view;
}

std::optional<std::string> CompleteCardSet(PlayerState& state, const Json& project, int room) {
    const Json* set = SetOf(project, room);
    if (!set) return std::nullopt;
    nlohmann::json& cards = Cards(state);
    // This check is what keeps the prize to one chest per room, because completing a set leaves
    // its cards owned and the next check would pass again.
    for (const auto& done : cards["complete"]) {
        if (done == room) return std::nullopt;
    }
    for (const auto& card : set->value("items", nlohmann::json::array())) {
        if (!cards["owned"].contains(std::to_string(card.value("id", 0)))) return std::nullopt;
    }
    cards["complete"].push_back(room);
    const std::string chest = set->contains("chest") ? ChestId(project, set->value("chest", -1)) : std::string();
    if (!chest.empty()) state.chests.push_back(chest);
    return chest;
}

}  // namespace sr::server
