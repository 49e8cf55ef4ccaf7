#include "session/analyst.h"

#include "config/firebase_config.h"
#include "platform/services/platform_analytics.h"
#include "platform/services/product_analytics.h"
#include "session/services.h"

namespace sr {
namespace {

AnalyticsParameters Parameters(const Json& properties) {
    AnalyticsParameters out;
    if (!properties.is_object()) return out;
    for (const auto& [key, value] : properties.items()) {
        if (value.is_number_integer()) {
            out.emplace_back(key, value.get<std::int64_t>());
        } else if (value.is_number()) {
            out.emplace_back(key, value.get<double>());
        } else if (value.is_string()) {
            out.emplace_back(key, value.get<std::string>());
        } else {
            out.emplace_back(key, value.dump());
        }
    }
    return out;
}

/// The platform's analytics stand on the app platform and take nothing before it is ready.
PlatformAnalytics* Platform() {
    return FirebaseConfig::IsInit.Get() ? Services::platformAnalytics : nullptr;
}

}  // namespace

void Analyst::LogEvent(const std::string& name, const Json& properties) {
    if (auto* product = Services::productAnalytics; product && product->Initialised()) {
        product->LogEvent(name, properties);
    }
    if (auto* platform = Platform()) platform->LogEvent(name, Parameters(properties));
}

void Analyst::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    LogEvent(name, Json{{key, value}});
}

void Analyst::LogLoading(const std::string& step) {
    LogEvent("Loading", "step", step);
}

void Analyst::SetUserProperty(const std::string& name, const Json& value) {
    if (auto* product = Services::productAnalytics; product && product->Initialised()) {
        product->SetUserProperty(name, value);
    }
    if (auto* platform = Platform()) {
        platform->SetUserProperty(name, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

void Analyst::AddUserProperty(const std::string& name, std::int64_t amount) {
    if (auto* product = Services::productAnalytics; product && product->Initialised()) {
        product->AddUserProperty(name, amount);
    }
}

void Analyst::UnSet(const std::string& name) {
    if (auto* product = Services::productAnalytics; product && product->Initialised()) product->UnsetUserProperty(name);
    if (auto* platform = Platform()) platform->SetUserProperty(name, std::nullopt);
}

void Analyst::SetUserId(const std::string& id) {
    if (auto* product = Services::productAnalytics; product && product->Initialised()) product->SetUserId(id);
    if (auto* platform = Platform()) platform->SetUserId(id);
}

}  // namespace sr
