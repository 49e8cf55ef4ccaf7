#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/rules/ship.h"

namespace sr::server {

/// A rival that no one plays: a raid target for players who have no one else to raid. Kept as data; its ship is
/// built to a room near the player's, so that raids pay what the player's own room pays.
struct Bot {
    std::int64_t id = 0;
    std::string name;
    std::string avatar;
    std::string socialId;
    int shields = 0;
    std::int64_t money = 0;
    int league = 0;
    bool dog = false;  // a dog guards its coins from robbers
};

const std::vector<Bot>& Bots();
std::optional<Bot> FindBot(std::int64_t id);
bool IsBot(std::int64_t id);

/// The bot's ship as a player in `room` meets it: the same room, with some pieces built.
ShipState BotShip(const Bot& bot, const nlohmann::ordered_json& project, int room);

}  // namespace sr::server
