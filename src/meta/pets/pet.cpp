/*
 * Holds one pet's progress and replaces it with each server state, looking up the level rows in
 * the configuration.
 */
#include "meta/pets/pet.h"

#include "base/clock.h"
#include "config/game_model.h"
#include "config/records/m_pet.h"
#include "config/records/m_project.h"
#include "meta/pets/pet_manager.h"
#include "protocol/sailrace.pb.h"

namespace sr {

namespace {

const MPetLevel* Row(int level) {
    return GameModel::Project ? GameModel::Project->PetLevel(level) : nullptr;
}

}  // namespace

Pet::Pet(const MPet& model) : Model(&model), Level(Row(1)), NextLevel(Row(2)) {}

const std::string& Pet::Id() const {
    return Model->Id;
}

void Pet::Set(const Protocol::Pet& state) {
    IsBought = true;
    Xp = state.Xp();
    const MPetLevel* row = Row(state.Level());
    // Runs while Level still holds the old row, though Xp is already new. Going from level 3 to 4
    // announces; an equal, lower or unconfigured level does not.
    if (Level && Level->Level < (row ? row->Level : 0)) PetManager::LevelUp.Execute(Id());
    Level = row;
    NextLevel = Row(state.Level() + 1);
    DurationTime = PetManager::FromNow(state.ExpireAt());
}

}  // namespace sr
