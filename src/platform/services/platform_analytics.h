#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sr {

/// One typed event parameter of the app platform's analytics.
using AnalyticsParameter = std::variant<std::int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsParameter>>;

/// The app platform's analytics service. Callers wait for the platform to be ready before the first call.
class PlatformAnalytics {
public:
    virtual ~PlatformAnalytics() = default;

    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// None removes the property.
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
};

}  // namespace sr
