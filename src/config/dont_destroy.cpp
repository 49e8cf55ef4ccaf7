/*
 * The first component to be created claims the static instance; only that one is later kept across
 * loads.
 */
#include "config/dont_destroy.h"

#include "engine/engine.h"
#include "engine/scene/node.h"

namespace sr {

DontDestroy* DontDestroy::_instance = nullptr;

void DontDestroy::OnCreate() {
    if (_instance && _instance != this) {
        GetNode().Destroy();
        return;
    }
    _instance = this;
    if (!_activateChild) return;
    for (const auto& child : GetNode().Children()) child->SetActive(true);
}

void DontDestroy::OnStart() {
    if (_instance == this) GetEngine().KeepAcrossLoads(GetNode());
}

void DontDestroy::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the first one's claim.
    if (_instance == this) _instance = nullptr;
}

}  // namespace sr
