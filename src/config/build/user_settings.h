#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/build/build_system_settings.h"
#include "config/json_data_util.h"

namespace sr {

/// The settings asset "UserConfig" of one developer's build: the selected configuration, the development-build
/// flag, the editor's build switches and the user settings ("corvex.test", "corvex.token"). The token is empty in
/// every committed asset; a developer's own value comes from the untracked local settings file or the environment.
class UserSettings : public ISettingsAware {
public:
    int CurrentConfigIndex = -1;
    bool SwitchPlatform = true;
    bool Build = true;
    bool RunAfterBuild = true;
    bool DevelopmentBuild = false;
    bool AddTimeToPath = true;
    std::vector<BuildSystem::Settings> Other;
    std::string _buildTime;  // "dd-MM-yyyy HH:mm:ss"

    std::vector<BuildSystem::Settings>& GetSettings() override { return Other; }
    [[nodiscard]] std::string Item(const std::string& key) const { return BuildSystemSettings::Get(*this, key, ""); }
    void Item(const std::string& key, const std::string& value) { BuildSystemSettings::Put(*this, key, value); }

    /// Ticks since year 1 of `_buildTime`; none when it is not in its form.
    [[nodiscard]] std::optional<std::int64_t> BuildDateTime() const;
    /// Stores the time one hour earlier.
    void BuildDateTime(std::int64_t ticks);

    static UserSettings FromJson(const Json& node);
};

}  // namespace sr
