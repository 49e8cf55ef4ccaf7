#pragma once

#include <cstdint>
#include <string>

#include "base/format.h"
#include "base/json.h"

namespace sr {

/// One purchase as the product-analytics service counts it. The receipt and its signature let the service check
/// the purchase with the store; `properties` is a JSON object of what else is known (the store's local price).
struct RevenueEvent {
    std::string productId;
    Decimal price;
    int quantity = 1;
    std::string receipt;
    std::string signature;
    std::string type = "purchase";
    Json properties = Json::object();
};

/// The product-analytics service: events with properties, typed user properties and revenue. Calls return at
/// once; nothing comes back.
class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;

    /// `apiKey` is a secret of the project: never log it.
    virtual void Init(const std::string& apiKey) = 0;
    [[nodiscard]] virtual bool Initialised() const = 0;
    virtual void SetLogging(bool on) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    /// `properties` is a JSON object (or null for none).
    virtual void LogEvent(const std::string& name, const Json& properties) = 0;
    /// `value` is a JSON boolean, integer or text.
    virtual void SetUserProperty(const std::string& name, const Json& value) = 0;
    virtual void UnsetUserProperty(const std::string& name) = 0;
    /// Adds to a numeric user property (a missing one counts as 0).
    virtual void AddUserProperty(const std::string& name, std::int64_t amount) = 0;
    virtual void Revenue(const RevenueEvent& revenue) = 0;
};

}  // namespace sr
