#pragma once

#include <optional>
#include <string>

namespace sr {

/// The device's key-value preferences as the configuration uses them: texts, ints and floats by key.
class DevicePrefs {
public:
    static bool Has(const std::string& key);
    static std::optional<int> GetInt(const std::string& key);
    static std::optional<float> GetFloat(const std::string& key);
    /// A missing key reads as the empty text.
    static std::string GetString(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void Delete(const std::string& key);
    static void Save();
};

}  // namespace sr
