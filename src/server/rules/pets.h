#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

struct PetView {
    std::string id;
    int level = 1;
    int xp = 0;
    std::int64_t expireInMs = 0;
};

/// The player's pets as the client is told them: the pools, the selected pet, the running activation and the
/// next free one, and each owned pet.
struct PetsView {
    int xp = 0;
    int food = 0;
    std::string current;
    std::int64_t expireInMs = 0;
    std::int64_t freeInMs = 0;
    std::vector<PetView> items;
};

/// Gives the player every pet whose cabin the ship has reached, at level 1, and selects the first when none is.
/// A starting profile that says only that it has pets gets some food and experience to begin with.
void EnsurePets(PlayerState& state, const nlohmann::ordered_json& project);
PetsView ViewPets(const PlayerState& state, TimePoint now);

/// Each request changes nothing and answers false for a pet the player does not own, or when it cannot be done:
/// activating without food, a free activation during its cool-down, an upgrade without experience in the pool.
bool SelectPet(PlayerState& state, const std::string& id);
bool ActivatePet(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id, bool free,
                 TimePoint now);
/// Moves pool experience into the pet, as much as its next level needs, and raises its level when reached.
bool UpgradePet(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id);
/// What a chest gives to the pets: food or experience for the pool.
void GainPetPool(PlayerState& state, bool food, std::int64_t count);

}  // namespace sr::server
