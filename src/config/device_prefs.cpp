#include "config/device_prefs.h"

#include <map>
#include <variant>

namespace sr {

namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value>& Values() {
    static std::map<std::string, Value> values;
    return values;
}
template <class T>
std::optional<T> Get(const std::string& key) {
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}
}  // namespace

bool DevicePrefs::Has(const std::string& key) {
    return Values().count(key) > 0;
}
std::optional<int> DevicePrefs::GetInt(const std::string& key) {
    return Get<int>(key);
}
std::optional<float> DevicePrefs::GetFloat(const std::string& key) {
    return Get<float>(key);
}
std::string DevicePrefs::GetString(const std::string& key) {
    return Get<std::string>(key).value_or("");
}
void DevicePrefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
}
void DevicePrefs::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
}
void DevicePrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
}
void DevicePrefs::Delete(const std::string& key) {
    Values().erase(key);
}
void DevicePrefs::Save() {}

}  // namespace sr
