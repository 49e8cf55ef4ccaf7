/*
 * Sells offers that can be taken a limited number of times, either per day or once and for all.
 * The counts sit in the state's features by offer id, each with the day it was last taken.
 * LimitedLeft sets them against the document's limit, BuyLimited checks that before giving
 * anything and calls CountLimited afterwards, and CompleteOffers lists what is used up.
 */
#include "server/rules/limited_offers.h"

#include <algorithm>

#include "server/rules/upgrades.h"

namespace sr::server {
namespace {

constexpr std::int64_t kDayMs = std::int64_t{24} * 60 * 60 * 1000;
constexpr const char* kCountsKey = "limited";

int DayOf(TimePoint now) {
    return static_cast<int>(UnixMs(now) / kDayMs);
}

// The type travels as its enumerator name, or as the number's text.
bool IsUnique(const nlohmann::ordered_json& offer) {
    const auto type = offer.find("limitType");
    if (type == offer.end()) return false;
    if (type->is_string()) return *type == "Unique" || *type == "1";
    return type->is_number_integer() && *type == 1;
}

std::string IdOf(const nlohmann::ordered_json& offer) {
    const auto id = offer.find("id");
    return id != offer.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// A missing, non-integer or negative limit counts as 0, so the offer can't be bought and
// CompleteOffers lists it.
int LimitOf(const nlohmann::ordered_json& offer) {
    const auto limit = offer.find("limitCount");
    return limit != offer.end() && limit->is_number_integer() ? std::max(0, limit->get<int>()) : 0;
}

// How often the offer has been taken in the period that counts now: today, or ever for a unique offer.
int Taken(const PlayerState& state, const nlohmann::ordered_json& offer, TimePoint now) {
    const auto counts = state.features.find(kCountsKey);
    if (counts == state.features.end() || !counts->is_object()) return 0;
    const auto entry = counts->find(IdOf(offer));
    if (entry == counts->end() || !entry->is_object()) return 0;
    // An older day makes the stored count void without erasing it: with a limit of 3 and 2 taken
    // yesterday, 3 are left today.
    if (!IsUnique(offer) && entry->value("day", -1) != DayOf(now)) return 0;
    return std::max(0, entry->value("count", 0));
}

}  // namespace

int LimitedLeft(const PlayerState& state, const nlohmann::ordered_json& offer, TimePoint now) {
    return std::max(0, LimitOf(offer) - Taken(state, offer, now));
}

void CountLimited(PlayerState& state, const nlohmann::ordered_json& offer, TimePoint now) {
    auto& counts = state.features[kCountsKey];
    if (!counts.is_object()) counts = nlohmann::json::object();
    const int taken = Taken(state, offer, now);
    // Taken already returns 0 for a count from an earlier day, so the first purchase of a new day
    // writes 1. A unique offer keeps adding up whatever day is stored.
    counts[IdOf(offer)] = {{"day", DayOf(now)}, {"count", taken + 1}};
}

std::vector<std::string> CompleteOffers(const PlayerState& state, const nlohmann::ordered_json& project,
                                        TimePoint now) {
    std::vector<std::string> out;
    const auto offers = project.find("limited");
    if (offers == project.end() || !offers->is_array()) return out;
    for (const auto& offer : *offers) {
        if (offer.is_object() && !IdOf(offer).empty() && LimitedLeft(state, offer, now) == 0)
            out.push_back(IdOf(offer));
    }
    return out;
}

std::int64_t DynamicOfferMoney(const PlayerState& state, const nlohmann::ordered_json& project) {
    // Integer division rounds down: a cheapest price of 1201 gives 600, and a price of 1 gives 0,
    // which BuyLimited refuses.
    return CheapestNextPiecePrice(state, project) / 2;
}

std::optional<CreditedPurchase> BuyLimited(PlayerState& state, const nlohmann::ordered_json& project,
                                           const std::string& offerId, RandomSource& random, TimePoint now) {
    const auto* offer = FindOffer(project, "limited", offerId);
    if (!offer || LimitedLeft(state, *offer, now) == 0) return std::nullopt;
    CreditedPurchase out;
    if (offerId == kDynamicOffer) {
        const std::int64_t money = DynamicOfferMoney(state, project);
        if (money <= 0) return std::nullopt;
        state.money += money;
    } else {
        GiveOffer(state, project, *offer, random, now, out.opened);
    }
    // Counted only once the goods are given, so a refused purchase does not use up the limit.
    CountLimited(state, *offer, now);
    out.answer = PurchaseAnswer::Credited;
    return out;
}

}  // namespace sr::server
