#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace sr {

/// The files shipped with the game, read at once by name (a path below the asset folder). Each read answers none
/// (an empty optional or a null sprite) when the file is missing.
class Resources {
public:
    [[nodiscard]] static bool Exists(const std::string& name);
    [[nodiscard]] static std::optional<std::string> Text(const std::string& name);
    [[nodiscard]] static SpritePtr Sprite(const std::string& name);
    /// The names of the files directly in `folder`, in name order, so a folder loads the same way every time.
    [[nodiscard]] static std::vector<std::string> List(const std::string& folder);
};

}  // namespace sr
