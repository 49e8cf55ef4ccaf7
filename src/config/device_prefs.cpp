/*
 * Routes every preference call to one replaceable store, held by a single shared pointer. The
 * platform's store is the default; Use and UseMemory swap the pointer, and later calls go to the
 * new store. Both stores answer typed reads with an optional, so a missing key differs from a
 * stored 0.
 */
#include "config/device_prefs.h"

#include <cstdint>
#include <map>
#include <variant>

#include "platform/preferences.h"

namespace sr {

namespace {

// Keeps the preferences for the run when no store has been handed in.
class MemoryStore final : public DevicePrefs::Store {
public:
    // True for a value of any type, so Has may be true where a typed read gives nothing.
    bool Has(const std::string& key) override { return _values.count(key) > 0; }
    std::optional<int> GetInt(const std::string& key) override { return Get<int>(key); }
    std::optional<float> GetFloat(const std::string& key) override { return Get<float>(key); }
    std::optional<std::string> GetString(const std::string& key) override { return Get<std::string>(key); }
    // Replaces both the value and its type: after an int and then a text are set under one key,
    // only the text remains.
    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void Delete(const std::string& key) override { _values.erase(key); }
    // Nothing to write out, as the map lives only as long as the store.
    void Save() override {}

private:
    // A value is returned only under the type it was stored with, without conversion: 1 set by
    // SetInt reads as none through GetFloat.
    template <class T>
    std::optional<T> Get(const std::string& key) const {
        auto it = _values.find(key);
        if (it == _values.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&it->second)) return *value;
        return std::nullopt;
    }
    std::map<std::string, std::variant<int, float, std::string>> _values;
};

// The device's own store of the platform.
class PlatformStore final : public DevicePrefs::Store {
public:
    bool Has(const std::string& key) override { return Preferences::Device().Has(key); }
    std::optional<int> GetInt(const std::string& key) override {
        // Asked first, so that an absent key gives none and not some default number.
        if (!Has(key)) return std::nullopt;
        const std::int64_t value = Preferences::Device().GetInt(key);
        // The platform's value is 64 bits wide. One that does not fit an int, such as 3000000000,
        // reads as none instead of being cut to a wrong number.
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return int(value);
    }
    std::optional<float> GetFloat(const std::string& key) override {
        if (!Has(key)) return std::nullopt;
        return float(Preferences::Device().GetFloat(key));
    }
    std::optional<std::string> GetString(const std::string& key) override {
        if (!Has(key)) return std::nullopt;
        return Preferences::Device().GetText(key);
    }
    void SetInt(const std::string& key, int value) override { Preferences::Device().SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { Preferences::Device().SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        Preferences::Device().SetText(key, value);
    }
    void Delete(const std::string& key) override { Preferences::Device().Delete(key); }
    void Save() override { Preferences::Device().Save(); }
};

// A function-local static is made at the first call, so preferences work even from the static
// initializers of other files. It is returned by reference so that Use and UseMemory can replace
// the store.
std::shared_ptr<DevicePrefs::Store>& Current() {
    static std::shared_ptr<DevicePrefs::Store> store = std::make_shared<PlatformStore>();
    return store;
}

}  // namespace

// Values are not carried over from the store being replaced, and that store is not saved here;
// call Save first if its changes matter.
void DevicePrefs::Use(std::shared_ptr<Store> store) {
    Current() = store ? std::move(store) : std::make_shared<PlatformStore>();
}

// Each call starts with an empty store, even when a memory store is already in use.
void DevicePrefs::UseMemory() {
    Current() = std::make_shared<MemoryStore>();
}

bool DevicePrefs::Has(const std::string& key) {
    return Current()->Has(key);
}
std::optional<int> DevicePrefs::GetInt(const std::string& key) {
    return Current()->GetInt(key);
}
std::optional<float> DevicePrefs::GetFloat(const std::string& key) {
    return Current()->GetFloat(key);
}
// A stored empty text looks the same as a missing key here; Has tells them apart.
std::string DevicePrefs::GetString(const std::string& key) {
    return Current()->GetString(key).value_or("");
}
void DevicePrefs::SetInt(const std::string& key, int value) {
    Current()->SetInt(key, value);
}
void DevicePrefs::SetFloat(const std::string& key, float value) {
    Current()->SetFloat(key, value);
}
void DevicePrefs::SetString(const std::string& key, const std::string& value) {
    Current()->SetString(key, value);
}
void DevicePrefs::Delete(const std::string& key) {
    Current()->Delete(key);
}
void DevicePrefs::Save() {
    Current()->Save();
}

}  // namespace sr
