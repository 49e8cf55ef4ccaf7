#include "engine/assets/asset_paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace sr {

namespace {

constexpr std::string_view kFileScheme = "file://";

std::mutex rootMutex;
std::optional<std::filesystem::path> root;

std::filesystem::path FindRoot() {
    if (const char* env = std::getenv("SAILRACE_ASSETS"); env && *env) return env;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto prefix = program.parent_path().parent_path();
        for (const auto& candidate : {prefix / "share/sailrace-dash/assets", prefix / "assets"}) {
            if (std::filesystem::is_directory(candidate)) return candidate;
        }
    }
    return "assets";
}

}  // namespace

const std::filesystem::path& AssetPaths::Root() {
    std::lock_guard lock(rootMutex);
    if (!root) root = FindRoot();
    return *root;
}

void AssetPaths::SetRoot(std::filesystem::path newRoot) {
    std::lock_guard lock(rootMutex);
    root = std::move(newRoot);
}

std::filesystem::path AssetPaths::Resolve(const std::string& address) {
    if (address.starts_with(kFileScheme)) return address.substr(kFileScheme.size());
    return Root() / address;
}

}  // namespace sr
