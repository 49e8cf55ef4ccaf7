#include "config/build/global_objects.h"

#include <optional>

#include "base/files.h"
#include "base/log.h"

namespace sr {

std::function<void(const std::vector<std::string>&)> GlobalObjects::Spawn;
bool GlobalObjects::_isLoad = false;

GlobalObjects& GlobalObjects::Get() {
    static std::optional<GlobalObjects> asset;
    if (!asset) {
        asset.emplace();
        if (auto text = ReadFile(AppDataFolder() / "settings" / "GlobalObjects.json")) {
            const JsonParse parsed = ParseJson(*text);
            if (parsed.Ok()) {
                try {
                    *asset = FromJson(*parsed.root);
                } catch (const std::exception& error) {
                    Log::Warn("The global objects cannot be read: {}", error.what());
                }
            }
        }
    }
    return *asset;
}

void GlobalObjects::Load() {
    if (_isLoad) return;
    const auto& objects = Get().Objects;
    if (objects.empty()) return;
    if (Spawn) Spawn(objects);
    _isLoad = true;
}

GlobalObjects GlobalObjects::FromJson(const Json& node) {
    GlobalObjects asset;
    JsonDataUtil::ForEach(&node, "Objects", [&](const Json& name) {
        const std::string text = JsonDataUtil::AsString(name, "Objects");
        if (!text.empty()) asset.Objects.push_back(text);
    });
    return asset;
}

}  // namespace sr
