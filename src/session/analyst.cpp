#include "session/analyst.h"

#include <set>

#include "base/log.h"
#include "config/firebase_config.h"
#include "config/localization.h"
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

void Analyst::LogPurchaseFailed(const std::string& productId, const std::string& reason) {
    LogEvent("Purchase_failed", Json{{"reason", reason}, {"product_id", productId}});
}

void Analyst::CabinUnlocked(int room) {
    const std::string title = Localization::GetLocalizedString("CompleteRoom.Room." + std::to_string(room),
                                                               Localization::DefaultSection, LangCode::en);
    LogEvent("Cabin_unlocked", Json{{"cabin_count", room}, {"cabin_type", title}});
}

void Analyst::RegisterClick(Button& button, const std::string& productId, std::function<double()> price,
                            std::function<Json()> extra) {
    static std::set<std::string> registered;
    if (productId.empty() || !registered.insert(productId).second) return;
    button.AddListener(button, [productId, price = std::move(price), extra = std::move(extra)] {
        LogStoreClick(productId, price ? price() : 0.0, extra ? extra() : Json::object());
    });
}

std::string Analyst::OfferEvent(const std::string& productId) {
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
        for (const auto& [key, value] : extra.items()) properties[key] = value;
    }
    LogEvent(event, properties);
}

}  // namespace sr
