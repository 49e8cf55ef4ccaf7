#include "server/rules/profiles.h"

#include <stdexcept>

#include <fmt/format.h>

#include "server/rules/shop.h"

namespace sr::server {
namespace {

// "room", "engine" and "engineDamaged" set up the ship (a new player's engine waits for its first repair); "features"
// holds what later features read. "tutorial" "first" stands for the first step of the document's main tutorial. A
// player seeded past the tutorial has read the intro and repaired the engine, as the stored prefs say; `deckhand`
// is a new player's ship without the tutorial. "subscription" names one the player has just bought: it runs
// for its period from the first sign-in, adds its extra energy to "energyLimit", and the document must sell it.
constexpr const char* kProfiles = R"({
  "new": {
    "energy": 50, "energyLimit": 50, "money": 300, "shields": 0, "avatar": "avatar-1",
    "tutorial": "first", "inTutorial": true, "inMainTutorial": true, "league": 0,
    "room": 0, "engine": 0, "engineDamaged": true
  },
  "deckhand": {
    "energy": 50, "energyLimit": 50, "money": 300, "shields": 0, "avatar": "avatar-2",
    "tutorial": "Final", "inTutorial": false, "inMainTutorial": false, "league": 0,
    "room": 0, "engine": 0, "prefs": "{\"IntroKey\":\"3\",\"FixEngineKey\":\"1\"}"
  },
  "sailor": {
    "energy": 500, "energyLimit": 50, "money": 250000, "shields": 2, "avatar": "avatar-3",
    "tutorial": "Final", "inTutorial": false, "inMainTutorial": false, "league": 2, "points": 40,
    "room": 3, "engine": 1, "features": {"racing": true},
    "prefs": "{\"IntroKey\":\"3\",\"FixEngineKey\":\"1\"}"
  },
  "veteran": {
    "energy": 2000, "energyLimit": 75, "money": 50000000, "shields": 3, "avatar": "avatar-5",
    "tutorial": "Final", "inTutorial": false, "inMainTutorial": false, "league": 6, "points": 350,
    "room": 12, "engine": 4, "features": {"racing": true, "pets": true, "cards": true, "tournament": true, "rerolls": 2},
    "subscription": "com.marlowind.premium.0", "prefs": "{\"IntroKey\":\"3\",\"FixEngineKey\":\"1\"}"
  }
})";

const nlohmann::json& Profiles() {
    static const nlohmann::json profiles = nlohmann::json::parse(kProfiles);
    return profiles;
}

std::string FirstTutorialStep(const nlohmann::ordered_json& project) {
    auto list = project.find("mainTutorial");
    if (list == project.end() || !list->is_array() || list->empty() || !(*list)[0].is_object()) return "";
    return (*list)[0].value("id", std::string());
}

}  // namespace

std::vector<std::string> ProfileNames() {
    std::vector<std::string> names;
    for (const auto& [name, value] : Profiles().items()) names.push_back(name);
    return names;
}

bool IsProfile(std::string_view name) {
    return Profiles().contains(std::string(name));
}

PlayerState NewPlayer(std::string_view profile, const nlohmann::ordered_json& project, TimePoint now) {
    if (!IsProfile(profile)) {
        throw std::invalid_argument(
            fmt::format("unknown profile \"{}\" (profiles: {})", profile, fmt::join(ProfileNames(), ", ")));
    }
    const auto& data = Profiles().at(std::string(profile));
    PlayerState state = PlayerStateFromJson(data);
    state.profile = std::string(profile);
    if (state.tutorial == "first") state.tutorial = FirstTutorialStep(project);
    state.ship = ShipState::New(project, data.value("room", 0), data.value("engine", -1));
    state.ship.engine.damaged = data.value("engineDamaged", false);
    state.refillStart = now;
    state.seenAt = now;
    if (const std::string id = data.value("subscription", std::string()); !id.empty()) {
        if (!StartSubscription(state, project, id, now)) {
            throw std::invalid_argument(fmt::format(
                "profile \"{}\" has the subscription \"{}\", which the document does not sell", profile, id));
        }
    }
    return state;
}

}  // namespace sr::server
