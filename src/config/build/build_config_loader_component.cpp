#include "config/build/build_config_loader.h"
#include "config/build/global_objects.h"
#include "engine/scene/node.h"

// The loader's hooks as a component of the first scene.
namespace sr {

BuildConfigLoader* BuildConfigLoader::_live = nullptr;

void BuildConfigLoader::OnCreate() {
    if (_live && _live != this) {
        GetNode().Destroy();
        return;
    }
    _live = this;
    LoadCollection();
    GlobalObjects::Load(GetEngine());
}

void BuildConfigLoader::OnDestroy() {
    if (_live == this) _live = nullptr;
}

}  // namespace sr
