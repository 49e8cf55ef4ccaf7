#include "server/rules/bots.h"

#include <algorithm>

namespace sr::server {
namespace {

// Ids below the first player id are the bots'.
const std::vector<Bot> kBots = {
    {1, "Captain Marlo", "avatar-6", "", 0, 42000, 1},
    {2, "Wren Saltwick", "avatar-7", "", 1, 18500, 0},
    {3, "Old Barnacle", "avatar-8", "bot-social-3", 0, 96000, 2, true},
    {4, "Tilda Fairwind", "avatar-9", "", 2, 23000, 1},
    {5, "Jonas Keel", "avatar-10", "bot-social-5", 0, 61000, 3},
    {6, "Meg Rudder", "avatar-11", "", 1, 8700, 0},
    {7, "Pip Hawser", "avatar-12", "", 0, 33000, 2, true},
    {8, "Ada Compass", "avatar-13", "bot-social-8", 3, 150000, 4, true},
};

}  // namespace

const std::vector<Bot>& Bots() {
    return kBots;
}

std::optional<Bot> FindBot(std::int64_t id) {
    for (const auto& bot : kBots) {
        if (bot.id == id) return bot;
    }
    return std::nullopt;
}

bool IsBot(std::int64_t id) {
    return FindBot(id).has_value();
}

ShipState BotShip(const Bot& bot, const nlohmann::ordered_json& project, int room) {
    ShipState ship = ShipState::New(project, room, 1);
    // A few pieces built, different for each bot, so that attacks have something to hit.
    for (std::size_t i = 0; i < ship.pieces.size(); ++i) {
        ship.pieces[i].level = static_cast<int>((bot.id + static_cast<std::int64_t>(i)) % 3) - 1;
    }
    ship.wall.level = static_cast<int>(bot.id % 2);
    return ship;
}

}  // namespace sr::server
