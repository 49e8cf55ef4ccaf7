/*
 * Loads text and sprites through the engine's resources only in resource folder mode; in bundle
 * mode both loads return nothing without asking the engine.
 */
#include "config/resources_provider.h"

#include "engine/assets/resources.h"

namespace sr {

// Shared by the whole class: constructing any provider changes the mode for every later load.
EResourceMode ResourcesProvider::_resourceMode = EResourceMode::Bundle;

std::optional<std::string> ResourcesProvider::LoadText(const std::string& path) {
    if (_resourceMode != EResourceMode::ResourcesFolder) return std::nullopt;
    return Resources::Text(path);
}

SpritePtr ResourcesProvider::LoadSprite(const std::string& path) {
    if (_resourceMode != EResourceMode::ResourcesFolder) return nullptr;
    return Resources::Sprite(path);
}

}  // namespace sr
