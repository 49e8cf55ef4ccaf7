#pragma once

#include <map>
#include <string>

#include "platform/local/event_file.h"
#include "platform/services/product_analytics.h"

namespace sr {

/// Product analytics of the desktop: each call is a line of service "product" in the given local file. Events
/// wait for `Init`, as the real service's do; user properties are kept so that `AddUserProperty` adds up.
class LocalProductAnalytics final : public ProductAnalytics {
public:
    explicit LocalProductAnalytics(EventFile& file) : _file(file) {}

    void Init(const std::string& apiKey) override;
    [[nodiscard]] bool Initialised() const override { return _initialised; }
    void SetLogging(bool on) override { _logging = on; }
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const Json& properties) override;
    void SetUserProperty(const std::string& name, const Json& value) override;
    void UnsetUserProperty(const std::string& name) override;
    void AddUserProperty(const std::string& name, std::int64_t amount) override;
    void Revenue(const RevenueEvent& revenue) override;

private:
    void Write(Json record);

    EventFile& _file;
    bool _initialised = false;
    bool _logging = false;
    std::string _userId;
    std::map<std::string, std::int64_t> _counters;
};

}  // namespace sr
