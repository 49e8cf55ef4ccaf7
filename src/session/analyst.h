#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/json.h"

namespace sr {

class Button;

/// Where the session's analytics go: events with properties, the start-up funnel and user properties. The
/// product-analytics service has each call at once; the platform's analytics have events and properties once the
/// app platform is ready, in the order of the calls and with the values of their moment. Counters reach the
/// product-analytics service only.
class Analyst {
public:
    /// `properties` is a JSON object; values are texts or numbers.
    static void LogEvent(const std::string& name, const Json& properties = Json::object());
    static void LogEvent(const std::string& name, const std::string& key, const std::string& value);
    /// One step of the start-up funnel: the event "Loading" with "step".
    static void LogLoading(const std::string& step);
    /// An event for the product-analytics service alone.
    static void LogProductEvent(const std::string& name, const Json& properties = Json::object());
    /// `value` is a boolean, number or text; the platform keeps its text ("True"/"False" for a boolean).
    static void Set(const std::string& name, const Json& value);
    /// Adds to a counter.
    static void Add(const std::string& name, std::int64_t amount);
    static void Inc(const std::string& name);
    /// Removes the user property from both services.
    static void UnSet(const std::string& name);
    static void SetUserId(const std::string& id);

    /// "Purchase_failed" with the failure's reason ("Backend" when the server refused) and the product.
    static void LogPurchaseFailed(const std::string& productId, const std::string& reason);
    /// "Cabin_unlocked" for the room the home ship has reached, named by its English title whatever the player's
    /// language, so that the dashboards read one name per room.
    static void CabinUnlocked(int room);
    /// The event a store button's click reports, by the first fragment of the product id in the catalogue's
    /// order; empty when none matches.
    [[nodiscard]] static std::string OfferEvent(const std::string& productId);
    /// A store button's click: its offer event with "buy_id" and "buy_value", then `extra` over them. A product
    /// that matches no fragment is logged as an error and reports nothing.
    static void LogStoreClick(const std::string& productId, double price, const Json& extra = Json::object());
    /// One event for any player, straight to the product-analytics service's HTTP event interface at the build
    /// setting "analytics.httpUrl", stamped with the current UTC time. Nothing waits for the answer; a failure is
    /// logged and not tried again.
    static void LogEvent(std::int64_t userId, const std::string& name, const Json& properties);
    /// Hooks `LogStoreClick` onto the clicks of a store button for `productId`, with the price of the moment and
    /// what `extra` adds. Only the first button of each product id is hooked, for the life of the process.
    static void RegisterClick(Button& button, const std::string& productId, std::function<double()> price,
                              std::function<Json()> extra = {});
};

}  // namespace sr
