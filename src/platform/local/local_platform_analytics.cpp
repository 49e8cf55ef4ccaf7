/*
 * Turns each call into one JSON record and appends it to the shared event file. The user id set
 * last is kept and added to later events, so events logged before it carry no user.
 */
#include "platform/local/local_platform_analytics.h"

namespace sr {

void LocalPlatformAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Json record = {{"call", "event"}, {"name", name}};
    if (!parameters.empty()) {
        Json values = Json::object();
        for (const auto& parameter : parameters) {
            const std::string& key = parameter.first;
            // Each value is stored with the type its variant holds, so a number stays a number.
            std::visit([&values, &key](const auto& v) { values[key] = v; }, parameter.second);
        }
        record["parameters"] = std::move(values);
    }
    if (!_userId.empty()) record["user"] = _userId;
    _file.Append("platform", record);
}

void LocalPlatformAnalytics::SetUserId(const std::string& userId) {
    _userId = userId;
    _file.Append("platform", {{"call", "userId"}, {"user", userId}});
}

void LocalPlatformAnalytics::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    // A property without a value is written as null, which keeps it distinct from an empty text.
    Json record = {{"call", "set"}, {"property", name}, {"value", nullptr}};
    if (value) record["value"] = *value;
    _file.Append("platform", record);
}

}  // namespace sr
