#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

/// The starting states a new player can be given, kept as data: `new` (the default), `sailor` (tutorials done,
/// room 3, in a race, 500 energy) and `veteran` (room 12, rich, pets, cards, a tournament and a subscription).
std::vector<std::string> ProfileNames();
bool IsProfile(std::string_view name);

/// A new player made from the named profile. Throws `std::invalid_argument` for a name that is no profile.
PlayerState NewPlayer(std::string_view profile, const nlohmann::ordered_json& project, TimePoint now);

}  // namespace sr::server
