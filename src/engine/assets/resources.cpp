/*
 * Finds and reads asset files by name, resolving names through AssetPaths and leaving sprites to
 * Assets.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/asset_paths.h"
#include "engine/assets/assets.h"

namespace sr {

bool Resources::Exists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(AssetPaths::Resolve(name), error);
}

std::optional<std::string> Resources::Text(const std::string& name) {
    // Binary mode keeps line ends exactly as they are stored.
    std::ifstream in(AssetPaths::Resolve(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SpritePtr Resources::Sprite(const std::string& name) {
    return Assets::GetSprite(name);
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    const auto path = AssetPaths::Resolve(folder);
    // A folder that cannot be opened sets the error code, which ends the loop at once and gives an
    // empty list.
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        // Built from the folder as given, not the resolved path, so each name can be passed back
        // to Text or Sprite.
        if (it->is_regular_file()) names.push_back((std::filesystem::path(folder) / it->path().filename()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sr
