#pragma once

#include "platform/local/event_file.h"
#include "platform/services/platform_analytics.h"

namespace sr {

/// The app platform's analytics on the desktop: each call is a line of service "platform" in the given file.
class LocalPlatformAnalytics final : public PlatformAnalytics {
public:
    explicit LocalPlatformAnalytics(EventFile& file) : _file(file) {}

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;

private:
    EventFile& _file;
    std::string _userId;
};

}  // namespace sr
