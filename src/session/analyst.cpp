/*
 * Sends analytics along two paths: straight to the product service when that is initialised, and
 * through ToPlatform to the platform's analytics. ToPlatform runs a call at once when the app
 * platform is ready and nothing waits; otherwise the call joins one process-wide queue, which
 * Flush empties in order. The named events, such as purchases, cabins and store clicks, all build
 * a JSON object and end in LogEvent. The overload with a user id takes neither path and sends an
 * HTTP request of its own.
 */
#include "session/analyst.h"

#include <deque>
#include <set>

#include "base/clock.h"
#include "base/log.h"
#include "config/build/build_config_loader.h"
#include "config/firebase_config.h"
#include "config/localization.h"
#include "config/www_util.h"
#include "engine/widgets/button.h"
#include "platform/services/platform_analytics.h"
#include "platform/services/product_analytics.h"
#include "session/services.h"

namespace sr {
namespace {

// Product-id fragments and the events of their store buttons; the first fragment a product id holds wins.
constexpr std::pair<const char*, const char*> kOfferTypeToEvent[] = {
    {"energy", "ui_energy_buy"},          {"soft", "ui_coins_buy"},           {"chest", "ui_chest_buy"},
    {"marlowind.ship", "ui_ship_buy"},    {"newplayers", "Offers_triggered"}, {"sailrace", "Offers_triggered"},
    {"shipupgrades", "Offers_triggered"}, {"treasure", "Offers_triggered"},   {"premium", "Offers_triggered"},
    {"marlowind.pet", "ui_pets_buy"},     {"promo", "ui_questspromo_buy"},
};

// Calls kept for the platform's analytics until the app platform is ready; beyond this many the oldest go, so a
// platform that never gets ready costs a bounded amount of memory.
constexpr std::size_t kMaxDeferred = 2000;

constexpr const char* kHttpEventSetting = "analytics.httpUrl";
constexpr const char* kKeySetting = "analytics.apiKey";
// Appended to the configured address as it stands, so a setting that ends in a slash gives a
// double one.
constexpr const char* kHttpEventPath = "/httpapi";

using PlatformCall = std::function<void(PlatformAnalytics&)>;

std::deque<PlatformCall>& Deferred() {
    static std::deque<PlatformCall> calls;
    return calls;
}

// The text the platform keeps for a user property: "True"/"False" for booleans, digits for numbers.
std::string PropertyText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // Numbers end here, and so does a null, which becomes the text "null".
    return value.dump();
}

// Anything but an object gives an empty list. For example, {"a": 3, "b": 2.5, "c": true} becomes
// the integer 3, the double 2.5 and the text "True".
AnalyticsParameters ToParameter(const Json& properties) {
    AnalyticsParameters out;
    if (!properties.is_object()) return out;
    for (const auto& [key, value] : properties.items()) {
        // Tested before is_number, which is true for integers as well and would turn them into
        // doubles.
        if (value.is_number_integer()) {
            out.emplace_back(key, value.get<std::int64_t>());
        } else if (value.is_number()) {
            out.emplace_back(key, value.get<double>());
        } else {
            out.emplace_back(key, PropertyText(value));
        }
    }
    return out;
}

void Flush() {
    auto& calls = Deferred();
    while (!calls.empty()) {
        const PlatformCall call = std::move(calls.front());
        // The call leaves the queue before it runs, so a call that logs something itself finds the
        // queue consistent. Whatever it adds behind the remaining calls is picked up by this same
        // loop.
        calls.pop_front();
        // Without a platform service the waiting calls are discarded, not kept for later.
        if (auto* platform = Services::platformAnalytics) call(*platform);
    }
}

// The platform's analytics stand on the app platform: a call made before it is ready waits for it, in order and
// with the values of the moment it was made.
void ToPlatform(PlatformCall call) {
    // Readiness alone is not enough: while older calls still wait, a new one must queue behind
    // them or it would overtake them.
    if (FirebaseConfig::IsInit.Get() && Deferred().empty()) {
        if (auto* platform = Services::platformAnalytics) call(*platform);
        return;
    }
    auto& calls = Deferred();
    if (calls.size() == kMaxDeferred) {
        Log::Warn("analytics: the app platform is not ready; the oldest waiting call is dropped");
        calls.pop_front();
    }
    calls.push_back(std::move(call));
    // The size is 1 only when the queue was empty before, so one wait is started per filling.
    // Dropping the oldest call cannot trigger it again: 2000 falls to 1999 and returns to 2000.
    if (calls.size() == 1) {
        // Static, because the wait has to outlast this function.
        static Scope waiting;
        FirebaseConfig::Check(waiting, Flush);
    }
}

// Null until the service exists and is initialised; callers then skip the product side, and
// nothing is queued for it.
ProductAnalytics* Product() {
    auto* product = Services::productAnalytics;
    return product && product->Initialised() ? product : nullptr;
}

}  // namespace

void Analyst::LogEvent(const std::string& name, const Json& properties) {
    if (auto* product = Product()) product->LogEvent(name, properties);
    ToPlatform([name, parameters = ToParameter(properties)](PlatformAnalytics& platform) {
        platform.LogEvent(name, parameters);
    });
}

void Analyst::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    LogEvent(name, Json{{key, value}});
}

void Analyst::LogProductEvent(const std::string& name, const Json& properties) {
    if (auto* product = Product()) product->LogEvent(name, properties);
}

void Analyst::LogLoading(const std::string& step) {
    LogEvent("Loading", "step", step);
}

void Analyst::Set(const std::string& name, const Json& value) {
    if (auto* product = Product()) product->SetUserProperty(name, value);
    // The text is made now, outside the queued call, so a later change of the value cannot alter
    // what is sent.
    ToPlatform(
        [name, text = PropertyText(value)](PlatformAnalytics& platform) { platform.SetUserProperty(name, text); });
}

void Analyst::Add(const std::string& name, std::int64_t amount) {
    if (auto* product = Product()) product->AddUserProperty(name, amount);
}

void Analyst::Inc(const std::string& name) {
    Add(name, 1);
}

void Analyst::UnSet(const std::string& name) {
    if (auto* product = Product()) product->UnsetUserProperty(name);
    // An empty optional, unlike an empty text, stands for removing the property.
    ToPlatform([name](PlatformAnalytics& platform) { platform.SetUserProperty(name, std::nullopt); });
}

void Analyst::SetUserId(const std::string& id) {
    if (auto* product = Product()) product->SetUserId(id);
    ToPlatform([id](PlatformAnalytics& platform) { platform.SetUserId(id); });
}

void Analyst::LogEvent(std::int64_t userId, const std::string& name, const Json& properties) {
    // Read at each call, so a setting that changes takes effect with the next event.
    const std::string endpoint = Util::GetGlobal(kHttpEventSetting, "");
    if (endpoint.empty()) {
        Log::Warn("analytics: no HTTP event address is set; \"{}\" is not sent", name);
        return;
    }
    const Json event{{"user_id", userId},
                     {"event_type", name},
                     {"time", Clock::UtcNow()},
                     {"event_properties", properties.is_object() ? properties : Json::object()}};
    // The key is a secret of the project: the address is never logged.
    const std::string address = endpoint + kHttpEventPath +
                                "?api_key=" + UrlFormEscape(Util::GetGlobal(kKeySetting, "")) +
                                "&event=" + UrlFormEscape(WriteJson(event));
    // The answer comes after this function may have returned, so the handler holds its own copy of
    // the name.
    WWWUtil::Send(address, {}, [name](const HttpAnswer& answer) {
        if (answer.failed) Log::Error("analytics: the HTTP event \"{}\" failed: {}", name, answer.failure);
    });
}

void Analyst::LogPurchaseFailed(const std::string& productId, const std::string& reason) {
    LogEvent("Purchase_failed", Json{{"reason", reason}, {"product_id", productId}});
}

void Analyst::CabinUnlocked(int room) {
    // The room number completes the key: room 3 looks up "CompleteRoom.Room.3".
    const std::string title = Localization::GetLocalizedString("CompleteRoom.Room." + std::to_string(room),
                                                               Localization::DefaultSection, LangCode::en);
    LogEvent("Cabin_unlocked", Json{{"cabin_count", room}, {"cabin_type", title}});
}

void Analyst::RegisterClick(Button& button, const std::string& productId, std::function<double()> price,
                            std::function<Json()> extra) {
    static std::set<std::string> RegisterButtons;
    // An empty product id is ignored. The insert both tests and records the id, so a second button
    // for the same product returns here.
    if (productId.empty() || !RegisterButtons.insert(productId).second) return;
    button.AddListener(button, [productId, price = std::move(price), extra = std::move(extra)] {
        // Both functions run at the click, not at registration; a missing price counts as 0 and a
        // missing `extra` adds nothing.
        LogStoreClick(productId, price ? price() : 0.0, extra ? extra() : Json::object());
    });
}

std::string Analyst::OfferEvent(const std::string& productId) {
    // The table's order decides, and case matters: an id holding both "chest" and "promo" reports
    // "ui_chest_buy", because that row comes first.
    for (const auto& [fragment, event] : kOfferTypeToEvent) {
        if (productId.find(fragment) != std::string::npos) return event;
    }
    return {};
}

void Analyst::LogStoreClick(const std::string& productId, double price, const Json& extra) {
    const std::string event = OfferEvent(productId);
    if (event.empty()) {
        Log::Error("no offer type event found for {}", productId);
        return;
    }
    Json properties{{"buy_id", productId}, {"buy_value", price}};
    if (extra.is_object()) {
        // Written last, so an `extra` that holds "buy_value" replaces the price given.
        for (const auto& [key, value] : extra.items()) properties[key] = value;
    }
    LogEvent(event, properties);
}

}  // namespace sr
