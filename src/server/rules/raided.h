#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"

namespace sr::server {

/// The client's news kinds: what a rival did to the player.
enum class NewsKind { Attack = 0, Robbery = 1, Defend = 2 };

/// One line of the player's news, as the game profile carries it.
struct NewsItem {
    std::int64_t player = 0;  // the rival
    NewsKind kind = NewsKind::Attack;
    std::int64_t dateMs = 0;  // Unix ms
    std::int64_t value = 0;   // coins taken by a robbery
};

/// What a rival's raid on the player did.
struct SufferedRaid {
    NewsItem news;
    bool shipChanged = false;  // a part was damaged
};

/// A rival's attack on the player: a shield takes it, one shield fewer; else one built, sound piece of the current
/// room, or the engine when none is left, is damaged (nothing when nothing is built). Leaves a news item.
SufferedRaid SufferAttack(PlayerState& state, std::int64_t raider, RandomSource& random, TimePoint now);
/// A rival's robbery of the player: it takes a share of the coins. Leaves a news item.
SufferedRaid SufferRobbery(PlayerState& state, std::int64_t raider, TimePoint now);

/// The player's news, newest first.
std::vector<NewsItem> News(const PlayerState& state);

}  // namespace sr::server
