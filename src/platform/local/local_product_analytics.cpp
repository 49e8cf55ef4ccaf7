/*
 * Builds a record for each call and sends it through `Write`, which adds the user, logs on request
 * and appends to the event file. Running totals of numeric user properties are kept beside it, so
 * that an addition can report its sum.
 */
#include "platform/local/local_product_analytics.h"

#include "base/log.h"

namespace sr {

void LocalProductAnalytics::Init(const std::string& apiKey) {
    if (apiKey.empty()) {
        Log::Error("analytics: no key for the product-analytics service; its events are not recorded");
        return;
    }
    _initialised = true;
    // Notes the length of the key, never its text.
    Write({{"call", "init"}, {"keyLength", apiKey.size()}});
}

// The one gate for all records: those made before a successful `Init` are dropped, not queued.
// User id and totals set earlier are still kept.
void LocalProductAnalytics::Write(Json record) {
    if (!_initialised) return;
    if (!_userId.empty()) record["user"] = _userId;
    if (_logging) Log::Info("analytics: {}", WriteJson(record));
    _file.Append("product", record);
}

void LocalProductAnalytics::SetUserId(const std::string& userId) {
    // Stored before the write, so this record already carries the new id.
    _userId = userId;
    Write({{"call", "userId"}});
}

void LocalProductAnalytics::LogEvent(const std::string& name, const Json& properties) {
    Json record = {{"call", "event"}, {"name", name}};
    if (properties.is_object() && !properties.empty()) record["properties"] = properties;
    Write(std::move(record));
}

void LocalProductAnalytics::SetUserProperty(const std::string& name, const Json& value) {
    // A whole number also becomes the running total: setting 5 and then adding 3 writes a total of
    // 8.
    if (auto number = AsInt64(&value)) _counters[name] = *number;
    Write({{"call", "set"}, {"property", name}, {"value", value}});
}

void LocalProductAnalytics::UnsetUserProperty(const std::string& name) {
    _counters.erase(name);
    Write({{"call", "unset"}, {"property", name}});
}

void LocalProductAnalytics::AddUserProperty(const std::string& name, std::int64_t amount) {
    // A name not seen before, or unset since, starts from 0.
    const std::int64_t total = _counters[name] += amount;
    Write({{"call", "add"}, {"property", name}, {"amount", amount}, {"total", total}});
}

void LocalProductAnalytics::Revenue(const RevenueEvent& revenue) {
    // The receipt is the store's proof of payment: the local file notes that one came, never its text.
    Write({{"call", "revenue"},
           {"product", revenue.productId},
           {"price", revenue.price.ToDouble()},
           {"quantity", revenue.quantity},
           {"type", revenue.type},
           {"receipt", !revenue.receipt.empty()},
           {"signed", !revenue.signature.empty()},
           {"properties", revenue.properties}});
}

}  // namespace sr
