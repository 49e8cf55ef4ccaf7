/*
 * Converts the stored build time between its text and ticks, and builds the settings from JSON
 * with a default for each absent member.
 */
#include "config/build/user_settings.h"

#include <cstdio>

#include "base/clock.h"
#include "base/format.h"
#include "base/text.h"
#include "config/build/build_config_collection.h"

namespace sr {

namespace {
// One hour in ticks of 100 ns: 3600 s times 10,000,000.
constexpr std::int64_t kTicksPerHour = 36'000'000'000;
}

std::optional<std::int64_t> UserSettings::BuildDateTime() const {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    // The final %c catches trailing text: one more character after the seconds would convert as a
    // seventh item, and the count would no longer be 6.
    if (_buildTime.size() != 19 || std::sscanf(_buildTime.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &day, &month, &year,
                                               &hour, &minute, &second, &end) != 6) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return FromCivil(CivilTime{year, month, day, hour, minute, second});
}

void UserSettings::BuildDateTime(std::int64_t ticks) {
    // The getter does not add the hour back, so storing 12:00:00 reads back as 11:00:00.
    _buildTime = FormatDate(Culture::For(Language::En), ticks - kTicksPerHour, "dd-MM-yyyy HH:mm:ss");
}

UserSettings UserSettings::FromJson(const Json& node) {
    UserSettings user;
    // -1 stands for no selected configuration, the same default as the field has.
    user.CurrentConfigIndex = JsonDataUtil::Int(&node, "CurrentConfigIndex", -1);
    user.SwitchPlatform = JsonDataUtil::Bool(&node, "SwitchPlatform", true);
    user.Build = JsonDataUtil::Bool(&node, "Build", true);
    user.RunAfterBuild = JsonDataUtil::Bool(&node, "RunAfterBuild", true);
    user.DevelopmentBuild = JsonDataUtil::Bool(&node, "DevelopmentBuild", false);
    user.AddTimeToPath = JsonDataUtil::Bool(&node, "AddTimeToPath", true);
    user.Other = ReadSettingsList(node, "Other");
    user._buildTime = JsonDataUtil::String(&node, "_buildTime", std::nullopt).value_or("");
    return user;
}

}  // namespace sr
