#include "config/core_model.h"
#include "config/game_model.h"

// The model index's hooks as a component of the first scene; the model itself needs no scene.
namespace sr {

void GameModel::OnCreate() {
    Instance = this;
    CoreModel::Check([] {
        if (CoreModel::Root) LoadModel(*CoreModel::Root);
    });
}

void GameModel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace sr
