#pragma once

#include <cstdint>
#include <string>

#include "base/json.h"

namespace sr {

/// Where the session's analytics go: events with properties, the start-up funnel and user properties, handed to
/// the product-analytics service and the platform's analytics once they are there. Nothing is kept when neither
/// is set.
class Analyst {
public:
    /// `properties` is a JSON object; values are texts or numbers.
    static void LogEvent(const std::string& name, const Json& properties = Json::object());
    static void LogEvent(const std::string& name, const std::string& key, const std::string& value);
    /// One step of the start-up funnel: the event "Loading" with "step".
    static void LogLoading(const std::string& step);
    static void SetUserProperty(const std::string& name, const Json& value);
    static void AddUserProperty(const std::string& name, std::int64_t amount);
    /// Removes the user property from both services.
    static void UnSet(const std::string& name);
    static void SetUserId(const std::string& id);
};

}  // namespace sr
