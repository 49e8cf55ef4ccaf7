#include "config/build/global_objects.h"

#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "config/dont_destroy.h"
#include "engine/engine.h"

namespace sr {

bool GlobalObjects::_isLoad = false;

namespace {

std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

}  // namespace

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

void GlobalObjects::Register(std::string name, Template make) {
    Templates()[std::move(name)] = std::move(make);
}

GlobalObjectTemplate::GlobalObjectTemplate(std::string name, Template make) {
    GlobalObjects::Register(std::move(name), std::move(make));
}

void GlobalObjects::Load(Engine& engine) {
    if (_isLoad) return;
    const auto& objects = Get().Objects;
    if (objects.empty()) return;
    Node& holder = engine.Kept().AddRoot(kHolderName);
    holder.Add<DontDestroy>();
    std::vector<std::string> unknown;
    for (const std::string& name : objects) {
        auto make = Templates().find(name);
        if (make == Templates().end()) {
            unknown.push_back(name);
            continue;
        }
        Node& made = holder.Instantiate(make->second);
        made.SetAnchoredPosition({0, 0});
        made.SetName(name);
        made.SetActive(true);
    }
    if (!unknown.empty()) {
        holder.Destroy();
        throw std::runtime_error(fmt::format("no global object template is called {}", fmt::join(unknown, ", ")));
    }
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
