#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/rules/ship.h"

namespace sr::server {

using TimePoint = std::chrono::system_clock::time_point;

/// A spin the server has drawn and the player has not claimed yet.
struct PendingSpin {
    int index = 0;
    int bet = 1;
    bool operator==(const PendingSpin&) const = default;
};

/// Everything the server keeps about one player, stored whole as one JSON row. The rules change it; the storage and
/// the sockets never look inside. Members that a later feature adds live in `features` until they get a field.
struct PlayerState {
    std::int64_t id = 0;
    std::string profile;  // the starting profile this player was made from
    std::string name;
    std::string avatar;
    std::string socialId;

    int energy = 0;
    int energyLimit = 0;
    std::int64_t money = 0;
    int shields = 0;
    /// Start of the free-energy period now running; reset while energy is at or above the cap.
    TimePoint refillStart{};

    std::string tutorial;
    bool inTutorial = false;
    bool inMainTutorial = false;
    int league = 0;
    int points = 0;
    std::vector<std::string> chests;
    std::vector<std::string> purchaseArticles;

    /// The server-stored preferences as the client last wrote them; empty for a player who never wrote any.
    std::string prefs;
    std::vector<std::string> pushDisabled;
    /// The own profile's `lastTime`, renewed at every login so that each session's profile differs from the last.
    std::int64_t lastTimeMs = 0;
    /// When the player was last caught up, so that time away is counted once.
    TimePoint seenAt{};

    ShipState ship;
    std::optional<PendingSpin> pendingSpin;
    nlohmann::json features = nlohmann::json::object();

    bool operator==(const PlayerState&) const = default;
};

nlohmann::json ToJson(const PlayerState& state);
/// Reads a stored row; members missing from an older row keep their defaults. Throws on a row that is not an object.
PlayerState PlayerStateFromJson(const nlohmann::json& json);

std::int64_t UnixMs(TimePoint time);
TimePoint FromUnixMs(std::int64_t ms);

}  // namespace sr::server
