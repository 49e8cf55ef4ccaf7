#pragma once

#include <string>
#include <vector>

namespace sr {

namespace BuildSystem {
/// One key/value build setting. Keys compare exactly.
struct Settings {
    std::string Key;
    std::string Value;
};
}  // namespace BuildSystem

/// A holder of build settings. Several entries may share a key; reads take the first.
class ISettingsAware {
public:
    virtual ~ISettingsAware() = default;
    virtual std::vector<BuildSystem::Settings>& GetSettings() = 0;
    const std::vector<BuildSystem::Settings>& GetSettings() const {
        return const_cast<ISettingsAware*>(this)->GetSettings();
    }
};

/// The key/value accessors over any holder of build settings.
class BuildSystemSettings {
public:
    static std::string Get(const ISettingsAware& holder, const std::string& key, const std::string& fallback);
    static void Put(ISettingsAware& holder, const std::string& key, const std::string& value);
    static bool Contains(const ISettingsAware& holder, const std::string& key);
    /// "true" or "false" in any letter case, blanks around allowed; missing or empty gives the default; any other
    /// text throws.
    static bool GetBool(const ISettingsAware& holder, const std::string& key, bool fallback);
    /// A decimal int; missing or empty gives the default; any other text throws.
    static int GetInt(const ISettingsAware& holder, const std::string& key, int fallback);
    static void Delete(ISettingsAware& holder, const std::string& key);
};

}  // namespace sr
