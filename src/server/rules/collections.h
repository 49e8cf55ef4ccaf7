#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

struct CardSetView {
    int room = 0;
    std::map<int, int> cards;  // owned cards by id; a count of 0 still counts as owned
    bool complete = false;
};

/// Adds a card the player won; ids the document's collections do not list are kept all the same.
void GainCard(PlayerState& state, int card, int count);
/// Every set the player owns a card of, or has completed.
std::vector<CardSetView> ViewCards(const PlayerState& state, const nlohmann::ordered_json& project);
/// Completes the set of `room` when every one of its cards is owned and it was not completed before: its prize
/// chest becomes pending. None otherwise; the chest's id, empty for a set without a chest, when it completes.
std::optional<std::string> CompleteCardSet(PlayerState& state, const nlohmann::ordered_json& project, int room);

}  // namespace sr::server
