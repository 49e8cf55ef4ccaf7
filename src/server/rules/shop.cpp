#include "server/rules/shop.h"

#include <algorithm>

#include "server/rules/energy.h"

namespace sr::server {
namespace {

const nlohmann::ordered_json* FindOffer(const nlohmann::ordered_json& project, const char* list,
                                        const std::string& id) {
    auto offers = project.find(list);
    if (offers == project.end() || !offers->is_array()) return nullptr;
    for (const auto& offer : *offers) {
        if (offer.is_object() && offer.value("id", std::string()) == id) return &offer;
    }
    return nullptr;
}

// What an offer gives. Ships and wheel spins belong to features that keep their own state.
void Give(PlayerState& state, const nlohmann::ordered_json& offer, TimePoint now) {
    const std::string type = offer.value("type", std::string("Money"));
    const auto count = offer.value("count", std::int64_t{0});
    if (type == "Money") {
        state.money += count;
    } else if (type == "Energy") {
        GainEnergy(state, static_cast<int>(count), now);
    } else if (type == "Chest") {
        const std::string chest = offer.value("typeId", std::string());
        for (std::int64_t i = 0; i < std::max<std::int64_t>(1, count) && !chest.empty(); ++i)
            state.chests.push_back(chest);
    } else if (type == "Reroll") {
        state.features["rerolls"] = state.features.value("rerolls", std::int64_t{0}) + count;
    } else if (type == "BonusWheel") {
        state.features["bonusWheelPremium"] = state.features.value("bonusWheelPremium", std::int64_t{0}) + count;
    }
}

}  // namespace

PurchaseAnswer CreditPurchase(PlayerState& state, const nlohmann::ordered_json& project, const std::string& offerId,
                              const std::string& transactionId, TimePoint now) {
    const auto* shop = FindOffer(project, "shop", offerId);
    const auto* promo = shop ? nullptr : FindOffer(project, "promos", offerId);
    if ((!shop && !promo) || transactionId.empty()) return PurchaseAnswer::Refused;
    auto& credited = state.features["transactions"];
    if (!credited.is_array()) credited = nlohmann::json::array();
    if (std::find(credited.begin(), credited.end(), transactionId) != credited.end()) {
        return PurchaseAnswer::AlreadyCredited;
    }
    credited.push_back(transactionId);
    Give(state, shop ? *shop : *promo, now);
    if (promo) state.purchaseArticles.push_back(offerId);
    return PurchaseAnswer::Credited;
}

bool BuySoft(PlayerState& state, const nlohmann::ordered_json& project, const std::string& offerId, TimePoint now) {
    const auto* offer = FindOffer(project, "soft", offerId);
    if (!offer) return false;
    const auto price = offer->value("price", std::int64_t{0});
    if (price < 0 || state.money < price) return false;
    state.money -= price;
    Give(state, *offer, now);
    return true;
}

}  // namespace sr::server
