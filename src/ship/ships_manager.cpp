/*
 * Keeps the first component created as the shared instance, carries its node across scene loads,
 * and finds ship art in it by a linear search.
 */
#include "ship/ships_manager.h"

#include <stdexcept>

#include "engine/engine.h"
#include "engine/scene/node.h"

namespace sr {

ShipsManager* ShipsManager::Instance = nullptr;

void ShipsManager::OnCreate() {
    if (Instance) return;
    Instance = this;
    GetEngine().KeepAcrossLoads(GetNode());
}

void ShipsManager::OnDestroy() {
    // Only the holder clears the pointer; a later duplicate leaves it alone.
    if (Instance == this) Instance = nullptr;
}

const ShipArt& ShipsManager::GetShip(std::string_view id) const {
    if (_ships.empty()) throw std::logic_error("the ship art list is empty");
    for (const ShipArt& art : _ships) {
        if (art.Id == id) return art;
    }
    return _ships.front();
}

}  // namespace sr
