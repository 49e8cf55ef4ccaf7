#include "config/build/build_config_loader.h"

#include <cstdlib>
#include <optional>

#include "base/files.h"
#include "base/log.h"
#include "config/build/global_objects.h"
#include "engine/scene/node.h"

namespace sr {

Event<> BuildConfigLoader::QuitRequested;

namespace {

constexpr const char* kDefaultStorePage = "https://store.sailrace.example/app/dash.sailrace";

std::optional<Json> ReadAsset(const char* name) {
    auto text = ReadFile(AppDataFolder() / "settings" / (std::string(name) + ".json"));
    if (!text) return std::nullopt;
    JsonParse parsed = ParseJson(*text);
    if (!parsed.Ok()) {
        Log::Warn("The settings asset {} cannot be read: {}", name, parsed.error);
        return std::nullopt;
    }
    return *parsed.root;
}

// A developer's own secrets: the local settings file, then the environment.
std::optional<std::string> Secret(const char* key, const char* variable) {
    std::optional<std::string> value;
    if (auto text = ReadFile(DataFolder() / BuildConfigLoader::kLocalSettingsFile)) {
        const JsonParse parsed = ParseJson(*text);
        if (parsed.Ok() && parsed.root->is_object()) {
            if (auto it = parsed.root->find(key); it != parsed.root->end() && it->is_string())
                value = it->get<std::string>();
        }
    }
    if (const char* fromEnvironment = std::getenv(variable); fromEnvironment && *fromEnvironment)
        value = fromEnvironment;
    return value;
}

std::optional<BuildConfigCollection>& Collection() {
    static std::optional<BuildConfigCollection> collection;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (auto node = ReadAsset("BuildConfig")) {
            try {
                collection = BuildConfigCollection::FromJson(*node);
            } catch (const std::exception& error) {
                Log::Warn("The build collection cannot be read: {}", error.what());
            }
        }
        if (collection) {
            const auto pass = Secret("KeystorePass", "SAILRACE_KEYSTORE_PASS");
            const auto aliasPass = Secret("KeystoreAliasPass", "SAILRACE_KEYSTORE_ALIAS_PASS");
            for (auto& configuration : collection->BuildConfigs) {
                if (pass) configuration.KeystorePass = *pass;
                if (aliasPass) configuration.KeystoreAliasPass = *aliasPass;
            }
        }
    }
    return collection;
}

std::optional<UserSettings>& User() {
    static std::optional<UserSettings> user;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (auto node = ReadAsset("UserConfig")) {
            try {
                user = UserSettings::FromJson(*node);
            } catch (const std::exception& error) {
                Log::Warn("The user settings cannot be read: {}", error.what());
            }
        }
        if (user) {
            if (auto token = Secret("corvex.token", "SAILRACE_CORVEX_TOKEN")) user->Item("corvex.token", *token);
        }
    }
    return user;
}

}  // namespace

BuildConfigCollection* BuildConfigLoader::LoadCollection() {
    auto& collection = Collection();
    return collection ? &*collection : nullptr;
}

UserSettings* BuildConfigLoader::LoadUser() {
    auto& user = User();
    return user ? &*user : nullptr;
}

BuildConfigCollection::BuildConfiguration* BuildConfigLoader::LoadConfiguration() {
    BuildConfigCollection* collection = LoadCollection();
    if (!collection) return nullptr;
    if (const UserSettings* user = LoadUser()) collection->CurrentConfigIndex = user->CurrentConfigIndex;
    auto& configuration = collection->GetCurrentConfiguration();
    if (configuration.Platform() != CustomBuildTarget::Android) {
        Log::Error("Big trouble wrong platform!");
        QuitRequested.Raise();
    }
    return &configuration;
}

std::string Util::Get(const std::string& key, const std::string& fallback) {
    auto* configuration = Current();
    return configuration ? BuildSystemSettings::Get(*configuration, key, fallback) : fallback;
}

std::string Util::GetGlobal(const std::string& key, const std::string& fallback) {
    auto* collection = Global();
    return collection ? BuildSystemSettings::Get(*collection, key, fallback) : fallback;
}

std::string Util::GetUser(const std::string& key, const std::string& fallback) {
    auto* user = User();
    return user ? BuildSystemSettings::Get(*user, key, fallback) : fallback;
}

const BuildConfigCollection::PurchaseInfo* Util::GetPurchase(const std::string& id) {
    auto* configuration = Current();
    return configuration ? configuration->GetPurchase(id) : nullptr;
}

std::string Util::StorePage() {
    return GetGlobal("store.page", kDefaultStorePage);
}

bool Util::DevelopmentBuild() {
    try {
        const UserSettings* user = User();
        return user && user->DevelopmentBuild;
    } catch (const std::exception&) {
        return false;
    }
}

std::string Util::ServerPrefix() {
    const UserSettings* user = User();
    const bool test = user && BuildSystemSettings::GetBool(*user, "corvex.test", false);
    return test ? "corvex.test." : "corvex.";
}

}  // namespace sr
