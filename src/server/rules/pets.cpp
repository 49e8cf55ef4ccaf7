/*
 * Keeps a player's pets as one object in `state.features`: the food and experience pools, the
 * selected id, and an entry for each owned pet under "items". The functions that change it reach
 * it through `Pets`, which builds the object when needed, while `ViewPets` only reads. Level
 * thresholds and activation lengths come from the document's "petsLevel" rows. Ends are stored as
 * absolute Unix milliseconds and become time left only in the view.
 */
#include "server/rules/pets.h"

#include <algorithm>
#include <chrono>

namespace sr::server {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "pets";
constexpr auto kFreeCooldown = std::chrono::hours(4);
constexpr int kStartingFood = 5;
constexpr int kStartingXp = 60;
constexpr int kHiddenCabin = 999;

// Replaces a value that is not an object, be it null or a profile's boolean. `true` becomes 5 food
// and 60 experience, and other values start the pools at 0. An existing object is left alone, so
// the starting gift is not given again.
nlohmann::json& Pets(PlayerState& state) {
    nlohmann::json& pets = state.features[kKey];
    if (!pets.is_object()) {
        const bool given = pets.is_boolean() && pets.get<bool>();
        pets = {{"food", given ? kStartingFood : 0},
                {"xp", given ? kStartingXp : 0},
                {"current", ""},
                {"expireAt", 0},
                {"freeAt", 0},
                {"items", nlohmann::json::object()}};
    }
    return pets;
}

const Json* Level(const Json& project, int level) {
    auto rows = project.find("petsLevel");
    if (rows == project.end() || !rows->is_array()) return nullptr;
    for (const auto& row : *rows) {
        if (row.is_object() && row.value("level", 0) == level) return &row;
    }
    return nullptr;
}

// Takes a mutable state because `Pets` may have to build the object first.
bool Owned(PlayerState& state, const std::string& id) {
    return Pets(state)["items"].contains(id);
}

std::int64_t Left(std::int64_t at, TimePoint now) {
    return std::max<std::int64_t>(0, at - UnixMs(now));
}

}  // namespace

void EnsurePets(PlayerState& state, const Json& project) {
    nlohmann::json& pets = Pets(state);
    auto list = project.find("pets");
    if (list == project.end() || !list->is_array()) return;
    for (const auto& pet : *list) {
        if (!pet.is_object()) continue;
        const std::string id = pet.value("id", std::string());
        const int cabin = pet.value("cabin", 0);
        // A pet of cabin 3 waits while the current room is 2; one of the hidden cabin is skipped
        // whatever the room.
        if (id.empty() || cabin == kHiddenCabin || cabin > state.ship.currentRoom) continue;
        // An existing entry is kept, so that repeated calls do not reset a pet's level, experience
        // or running activation.
        if (!pets["items"].contains(id)) pets["items"][id] = {{"level", 1}, {"xp", 0}, {"expireAt", 0}};
        if (pets["current"].get<std::string>().empty()) pets["current"] = id;
    }
}

PetsView ViewPets(const PlayerState& state, TimePoint now) {
    PetsView view;
    auto found = state.features.find(kKey);
    // A profile's plain boolean still gives the empty view, so `EnsurePets` has to run before the
    // pools show.
    if (found == state.features.end() || !found->is_object()) return view;
    const nlohmann::json& pets = *found;
    view.xp = pets.value("xp", 0);
    view.food = pets.value("food", 0);
    view.current = pets.value("current", std::string());
    view.expireInMs = Left(pets.value("expireAt", std::int64_t{0}), now);
    view.freeInMs = Left(pets.value("freeAt", std::int64_t{0}), now);
    // `value` returns a copy; naming it keeps it alive while the loop walks its `items()`.
    const auto items = pets.value("items", nlohmann::json::object());
    for (const auto& [id, pet] : items.items()) {
        view.items.push_back(
            {id, pet.value("level", 1), pet.value("xp", 0), Left(pet.value("expireAt", std::int64_t{0}), now)});
    }
    return view;
}

bool SelectPet(PlayerState& state, const std::string& id) {
    if (!Owned(state, id)) return false;
    Pets(state)["current"] = id;
    return true;
}

bool ActivatePet(PlayerState& state, const Json& project, const std::string& id, bool free, TimePoint now) {
    if (!Owned(state, id)) return false;
    nlohmann::json& pets = Pets(state);
    if (free) {
        // Tested before anything is written, so a refusal costs nothing; a cool-down that ends
        // exactly now is over.
        if (pets.value("freeAt", std::int64_t{0}) > UnixMs(now)) return false;
        pets["freeAt"] = UnixMs(now + kFreeCooldown);
    } else {
        if (pets.value("food", 0) <= 0) return false;
        pets["food"] = pets.value("food", 0) - 1;
    }
    nlohmann::json& pet = pets["items"][id];
    const Json* row = Level(project, pet.value("level", 1));
    // A level without a row lasts zero minutes. The end counts from now, so activating again
    // replaces the time left and does not add to it.
    const auto minutes = std::chrono::minutes(row ? row->value("durationTime", 0) : 0);
    // Both the pet and the control carry the end, so that the page and the button agree.
    pet["expireAt"] = UnixMs(now + minutes);
    pets["expireAt"] = UnixMs(now + minutes);
    pets["current"] = id;
    return true;
}

bool UpgradePet(PlayerState& state, const Json& project, const std::string& id) {
    if (!Owned(state, id)) return false;
    nlohmann::json& pets = Pets(state);
    nlohmann::json& pet = pets["items"][id];
    const int pool = pets.value("xp", 0);
    const Json* next = Level(project, pet.value("level", 1) + 1);
    if (pool <= 0 || !next) return false;
    // "exp" is a running total, since a pet's experience is not reduced when it rises. With 60 in
    // the pool, a pet at 20 and a next level at 50, 30 moves and 30 stays; with only 10 in the
    // pool, the pet reaches 30 and keeps its level.
    const int needed = std::max(0, next->value("exp", 0) - pet.value("xp", 0));
    const int moved = std::min(pool, needed);
    pets["xp"] = pool - moved;
    pet["xp"] = pet.value("xp", 0) + moved;
    // Goes on while the experience already covers further levels, and stops at the first level
    // without a row.
    while (next && pet.value("xp", 0) >= next->value("exp", 0)) {
        pet["level"] = pet.value("level", 1) + 1;
        next = Level(project, pet.value("level", 1) + 1);
    }
    return true;
}

void GainPetPool(PlayerState& state, bool food, std::int64_t count) {
    nlohmann::json& pets = Pets(state);
    const char* key = food ? "food" : "xp";
    // A count of zero or less still adds 1.
    pets[key] = pets.value(key, 0) + static_cast<int>(std::max<std::int64_t>(count, 1));
}

}  // namespace sr::server
