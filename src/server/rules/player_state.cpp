/*
 * Turns a `PlayerState` into one JSON object and back. Both directions must use the same keys: a
 * member written but not read, or read but not written, falls back to its default after a reload.
 * The reader also accepts partial objects, which is how `NewPlayer` builds a player from a profile
 * before it fills in the ship and the times.
 */
#include "server/rules/player_state.h"

#include <stdexcept>

namespace sr::server {

// Drops anything finer than a millisecond, so a time that has been stored and read back can differ
// slightly from the one in memory.
std::int64_t UnixMs(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

TimePoint FromUnixMs(std::int64_t ms) {
    return TimePoint(std::chrono::milliseconds(ms));
}

nlohmann::json ToJson(const PlayerState& s) {
    nlohmann::json json = {
        {"id", s.id},
        {"profile", s.profile},
        {"name", s.name},
        {"avatar", s.avatar},
        {"socialId", s.socialId},
        {"energy", s.energy},
        {"energyLimit", s.energyLimit},
        {"money", s.money},
        {"shields", s.shields},
        {"refillStart", UnixMs(s.refillStart)},
        {"tutorial", s.tutorial},
        {"inTutorial", s.inTutorial},
        {"inMainTutorial", s.inMainTutorial},
        {"league", s.league},
        {"points", s.points},
        {"chests", s.chests},
        {"purchaseArticles", s.purchaseArticles},
        {"prefs", s.prefs},
        {"pushDisabled", s.pushDisabled},
        {"lastTime", s.lastTimeMs},
        {"seenAt", UnixMs(s.seenAt)},
        {"ship", ToJson(s.ship)},
        {"features", s.features},
    };
    // Written only while a spin is pending, so that a missing key reads back as no spin.
    if (s.pendingSpin) json["pendingSpin"] = {{"index", s.pendingSpin->index}, {"bet", s.pendingSpin->bet}};
    return json;
}

PlayerState PlayerStateFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a stored player is not a JSON object");
    PlayerState s;
    // The default covers only a missing key: a member that is present with an unfit type, such as
    // a string for a number, makes `value` throw.
    s.id = j.value("id", std::int64_t{0});
    s.profile = j.value("profile", std::string());
    s.name = j.value("name", std::string());
    s.avatar = j.value("avatar", std::string());
    s.socialId = j.value("socialId", std::string());
    s.energy = j.value("energy", 0);
    s.energyLimit = j.value("energyLimit", 0);
    s.money = j.value("money", std::int64_t{0});
    s.shields = j.value("shields", 0);
    s.refillStart = FromUnixMs(j.value("refillStart", std::int64_t{0}));
    s.tutorial = j.value("tutorial", std::string());
    s.inTutorial = j.value("inTutorial", false);
    s.inMainTutorial = j.value("inMainTutorial", false);
    s.league = j.value("league", 0);
    s.points = j.value("points", 0);
    s.chests = j.value("chests", std::vector<std::string>());
    s.purchaseArticles = j.value("purchaseArticles", std::vector<std::string>());
    s.prefs = j.value("prefs", std::string());
    s.pushDisabled = j.value("pushDisabled", std::vector<std::string>());
    s.lastTimeMs = j.value("lastTime", std::int64_t{0});
    // A row without the key gives the zero time, which `GrantReturnGifts` takes for a player not
    // seen before.
    s.seenAt = FromUnixMs(j.value("seenAt", std::int64_t{0}));
    if (auto it = j.find("pendingSpin"); it != j.end() && it->is_object()) {
        s.pendingSpin = PendingSpin{it->value("index", 0), it->value("bet", 1)};
    }
    if (auto it = j.find("ship"); it != j.end()) s.ship = ShipStateFromJson(*it);
    // Other types are ignored, which keeps `features` an object that the rules can index by key.
    if (auto it = j.find("features"); it != j.end() && it->is_object()) s.features = *it;
    return s;
}

}  // namespace sr::server
