/*
 * Copies the texts of a JSON file into a map once and answers lookups from that map, so later
 * edits to the file do not show in this object.
 */
#include "platform/local/local_remote_settings.h"

#include "base/log.h"
#include "platform/local/state_file.h"

namespace sr {

LocalRemoteSettings::LocalRemoteSettings() {
    const Json texts = StateFile("remote_settings.json").Load();
    for (const auto& [key, value] : texts.items()) {
        if (value.is_string()) {
            _texts[key] = value.get<std::string>();
        } else {
            Log::Warn("remote settings: \"{}\" is not a text; its default holds", key);
        }
    }
}

std::string LocalRemoteSettings::Text(const std::string& key, const std::string& fallback) const {
    auto it = _texts.find(key);
    // A key stored with an empty text returns that empty text, not the fallback.
    return it == _texts.end() ? fallback : it->second;
}

}  // namespace sr
