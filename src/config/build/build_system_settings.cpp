#include "config/build/build_system_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace sr {

namespace {

const BuildSystem::Settings* Find(const ISettingsAware& holder, const std::string& key) {
    for (const auto& entry : holder.GetSettings()) {
        if (entry.Key == key) return &entry;
    }
    return nullptr;
}

std::string Trim(const std::string& text) {
    const auto first =
        std::find_if_not(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](char c) {
                          return std::isspace(static_cast<unsigned char>(c));
                      }).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

std::string BuildSystemSettings::Get(const ISettingsAware& holder, const std::string& key,
                                     const std::string& fallback) {
    const auto* entry = Find(holder, key);
    return entry ? entry->Value : fallback;
}

void BuildSystemSettings::Put(ISettingsAware& holder, const std::string& key, const std::string& value) {
    for (auto& entry : holder.GetSettings()) {
        if (entry.Key == key) {
            entry.Value = value;
            return;
        }
    }
    holder.GetSettings().push_back({key, value});
}

bool BuildSystemSettings::Contains(const ISettingsAware& holder, const std::string& key) {
    return Find(holder, key) != nullptr;
}

bool BuildSystemSettings::GetBool(const ISettingsAware& holder, const std::string& key, bool fallback) {
    const auto* entry = Find(holder, key);
    if (!entry || entry->Value.empty()) return fallback;
    std::string text = Trim(entry->Value);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::invalid_argument("the build setting " + key + " is no boolean");
}

int BuildSystemSettings::GetInt(const ISettingsAware& holder, const std::string& key, int fallback) {
    const auto* entry = Find(holder, key);
    if (!entry || entry->Value.empty()) return fallback;
    const std::string text = Trim(entry->Value);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("the build setting " + key + " is no int");
    }
    return value;
}

void BuildSystemSettings::Delete(ISettingsAware& holder, const std::string& key) {
    std::erase_if(holder.GetSettings(), [&](const BuildSystem::Settings& entry) { return entry.Key == key; });
}

}  // namespace sr
