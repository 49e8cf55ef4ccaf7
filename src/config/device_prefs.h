#pragma once

#include <memory>
#include <optional>
#include <string>

namespace sr {

/// The device's key-value preferences as the configuration uses them: texts, ints and floats by key, in the
/// platform's store of the device unless another is handed in.
class DevicePrefs {
public:
    /// What a preference store must do.
    class Store {
    public:
        virtual ~Store() = default;
        virtual bool Has(const std::string& key) = 0;
        virtual std::optional<int> GetInt(const std::string& key) = 0;
        virtual std::optional<float> GetFloat(const std::string& key) = 0;
        virtual std::optional<std::string> GetString(const std::string& key) = 0;
        virtual void SetInt(const std::string& key, int value) = 0;
        virtual void SetFloat(const std::string& key, float value) = 0;
        virtual void SetString(const std::string& key, const std::string& value) = 0;
        virtual void Delete(const std::string& key) = 0;
        virtual void Save() = 0;
    };

    /// Puts `store` in place of the device's; null brings the device's back.
    static void Use(std::shared_ptr<Store> store);
    /// Keeps the preferences in memory for the run, touching no file.
    static void UseMemory();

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
