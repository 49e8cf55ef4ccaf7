#include "config/localization_prefs_store.h"

#include <map>

namespace sr {

namespace {
std::map<std::string, int>& Values() {
    static std::map<std::string, int> values;
    return values;
}
}  // namespace

bool LocalizationPrefsStore::Has(const std::string& key) {
    return Values().count(key) > 0;
}

std::optional<int> LocalizationPrefsStore::GetInt(const std::string& key) {
    auto it = Values().find(key);
    return it == Values().end() ? std::nullopt : std::optional(it->second);
}

void LocalizationPrefsStore::SetInt(const std::string& key, int value) {
    Values()[key] = value;
}

}  // namespace sr
