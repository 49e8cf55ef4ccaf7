#pragma once

#include <optional>
#include <string>

#include "engine/render/sprite.h"

namespace sr {

enum class EResourceMode : int { Bundle = 0, ResourcesFolder = 1 };

/// Typed loads of the game's built-in resources, by mode: from the resource folder, or nothing in bundle mode.
class ResourcesProvider {
public:
    explicit ResourcesProvider(EResourceMode mode) { _resourceMode = mode; }

    static std::optional<std::string> LoadText(const std::string& path);
    static SpritePtr LoadSprite(const std::string& path);

private:
    static EResourceMode _resourceMode;
};

}  // namespace sr
