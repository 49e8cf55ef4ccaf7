#pragma once

#include <string>

#include "base/event.h"
#include "config/build/build_config_collection.h"
#include "config/build/user_settings.h"
#include "engine/scene/component.h"

namespace sr {

/// Loads the build settings assets of the game's resources ("BuildConfig", "UserConfig", "GlobalObjects") once,
/// and spawns the global objects. Secrets are never in those assets: a developer's own values come from the file
/// "local-settings.json" in the data folder, or from the environment (SAILRACE_CORVEX_TOKEN,
/// SAILRACE_KEYSTORE_PASS, SAILRACE_KEYSTORE_ALIAS_PASS), which wins.
class BuildConfigLoader : public Component {
public:
    static constexpr const char* kLocalSettingsFile = "local-settings.json";

    /// Raised when the current configuration is for another platform than the game's.
    static Event<> QuitRequested;

    /// The global collection; null when the asset is absent.
    static BuildConfigCollection* LoadCollection();
    /// The current configuration, with the platform check; null without a collection.
    static BuildConfigCollection::BuildConfiguration* LoadConfiguration();
    /// The user settings; null when the asset is absent.
    static UserSettings* LoadUser();

protected:
    /// Loads the collection and spawns the global objects; selects no configuration. A second loader removes
    /// its own node.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static BuildConfigLoader* _live;
};

/// The build settings that the game reads, with their defaults when an asset is absent.
class Util {
public:
    static BuildConfigCollection* Global() { return BuildConfigLoader::LoadCollection(); }
    static BuildConfigCollection::BuildConfiguration* Current() { return BuildConfigLoader::LoadConfiguration(); }
    static UserSettings* User() { return BuildConfigLoader::LoadUser(); }
    static std::string Get(const std::string& key, const std::string& fallback);
    static std::string GetGlobal(const std::string& key, const std::string& fallback);
    static std::string GetUser(const std::string& key, const std::string& fallback);
    static const BuildConfigCollection::PurchaseInfo* GetPurchase(const std::string& id);
    /// The app's page in the store ("store.page"), which the forced update and a good rating open.
    static std::string StorePage();
    /// False whenever the user settings cannot be read.
    static bool DevelopmentBuild();

    /// "corvex.test." when the user setting "corvex.test" is true, else "corvex.".
    static std::string ServerPrefix();
};

}  // namespace sr
