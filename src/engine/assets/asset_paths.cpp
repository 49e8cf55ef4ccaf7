/*
 * Turns an asset address into a file path, using a root folder that is set or else looked up on
 * first use.
 */
#include "engine/assets/asset_paths.h"

#include <mutex>
#include <optional>

#include "base/files.h"

namespace sr {

namespace {

constexpr std::string_view kFileScheme = "file://";

std::mutex rootMutex;
std::optional<std::filesystem::path> root;

}  // namespace

const std::filesystem::path& AssetPaths::Root() {
    std::lock_guard lock(rootMutex);
    if (!root) root = AppDataFolder();
    return *root;
}

void AssetPaths::SetRoot(std::filesystem::path newRoot) {
    std::lock_guard lock(rootMutex);
    root = std::move(newRoot);
}

std::filesystem::path AssetPaths::Resolve(const std::string& address) {
    // Takes everything after the scheme as the path, without the root.
    if (address.starts_with(kFileScheme)) return address.substr(kFileScheme.size());
    return Root() / address;
}

}  // namespace sr
