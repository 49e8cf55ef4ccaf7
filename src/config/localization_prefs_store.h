#pragma once

#include <optional>
#include <string>

namespace sr {

/// Where the localization keeps the chosen language on the device.
class LocalizationPrefsStore {
public:
    static bool Has(const std::string& key);
    static std::optional<int> GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
};

}  // namespace sr
