/*
 * Credits what players buy or are granted: store purchases, coin-priced offers, rewarded videos
 * and subscriptions. FindOffer looks a record up in one of the document's lists, then GiveOffer or
 * Subscribe applies it to the player's state. Store purchases leave their transaction and any
 * opened chests in the state's features, so a repeat pays nothing but can show the chests again.
 * The subscription functions share one features entry, which also remembers how much energy limit
 * to take back when it ends.
 */
#include "server/rules/shop.h"

#include <algorithm>

#include "server/rules/energy.h"
#include "server/rules/limited_offers.h"

namespace sr::server {
namespace {

// The 64-bit type matters once this is multiplied by a period: 30 days are 2,592,000,000 ms, more
// than a 32-bit int holds.
constexpr std::int64_t kDayMs = std::int64_t{24} * 60 * 60 * 1000;
constexpr std::size_t kKeptPurchaseChests = 10;  // the latest purchases whose chests a repeat is shown again
constexpr const char* kPurchaseChests = "purchaseChests";

nlohmann::json ChestsToJson(const std::vector<OpenedChest>& chests) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& chest : chests) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : chest.items) {
            items.push_back({{"type", item.type}, {"typeId", item.typeId}, {"count", item.count}});
        }
        list.push_back({{"id", chest.id}, {"items", std::move(items)}});
    }
    return list;
}

// The inverse of ChestsToJson, lenient about stored data: an entry without a text id is skipped,
// and a missing item field takes its default.
std::vector<OpenedChest> ChestsFromJson(const nlohmann::json& list) {
    std::vector<OpenedChest> chests;
    if (!list.is_array()) return chests;
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) continue;
        OpenedChest chest{entry["id"].get<std::string>(), {}};
        for (const auto& item : entry.value("items", nlohmann::json::array())) {
            if (!item.is_object()) continue;
            chest.items.push_back(
                {item.value("type", 0), item.value("typeId", std::string()), item.value("count", std::int64_t{0})});
        }
        chests.push_back(std::move(chest));
    }
    return chests;
}

// A purchase whose answer was lost is sent again with the next login; its chests are shown then, once.
void KeepPurchaseChests(PlayerState& state, const std::string& transactionId, const std::vector<OpenedChest>& chests) {
    auto& kept = state.features[kPurchaseChests];
    if (!kept.is_array()) kept = nlohmann::json::array();
    // Nothing is stored for a purchase without chests, so it does not push out an entry that a
    // repeat may still need.
    if (chests.empty()) return;
    // New entries go to the end and the trimming takes from the front, so the eleventh purchase
    // with chests drops the oldest one.
    kept.push_back({{"transaction", transactionId}, {"chests", ChestsToJson(chests)}});
    while (kept.size() > kKeptPurchaseChests) kept.erase(kept.begin());
}

std::vector<OpenedChest> TakePurchaseChests(PlayerState& state, const std::string& transactionId) {
    auto& kept = state.features[kPurchaseChests];
    if (!kept.is_array()) {
        kept = nlohmann::json::array();
        return {};
    }
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (!it->is_object() || it->value("transaction", std::string()) != transactionId) continue;
        // The chests are copied out before the erase, which invalidates the iterator. Since the
        // entry is gone afterwards, a second repeat gets an empty list.
        auto chests = ChestsFromJson(it->value("chests", nlohmann::json::array()));
        kept.erase(it);
        return chests;
    }
    return {};
}

}  // namespace

const nlohmann::ordered_json* FindOffer(const nlohmann::ordered_json& project, const char* list,
                                        const std::string& id) {
    auto offers = project.find(list);
    if (offers == project.end() || !offers->is_array()) return nullptr;
    for (const auto& offer : *offers) {
        if (offer.is_object() && offer.value("id", std::string()) == id) return &offer;
    }
    return nullptr;
}

// Ships belong to a feature that keeps its own state, so a ship offer gives nothing here.
void GiveOffer(PlayerState& state, const nlohmann::ordered_json& project, const nlohmann::ordered_json& offer,
               RandomSource& random, TimePoint now, std::vector<OpenedChest>& opened) {
    // A record without a type counts as coins, and one without a count gives 0 of them. An unknown
    // type changes nothing.
    const std::string type = offer.value("type", std::string("Money"));
    const auto count = offer.value("count", std::int64_t{0});
    if (type == "Money") {
        state.money += count;
    } else if (type == "Energy") {
        GainEnergy(state, static_cast<int>(count), now);
    } else if (type == "Chest") {
        const std::string chest = offer.value("typeId", std::string());
        // A chest offer without a count still gives one chest, and a count of 3 gives three. An
        // empty chest id gives none.
        for (std::int64_t i = 0; i < std::max<std::int64_t>(1, count) && !chest.empty(); ++i) {
            state.chests.push_back(chest);
            if (auto open = OpenChest(state, project, chest, random, now)) opened.push_back(std::move(*open));
        }
    } else if (type == "Reroll") {
        state.features["rerolls"] = state.features.value("rerolls", std::int64_t{0}) + count;
    } else if (type == "BonusWheel") {
        state.features["bonusWheelPremium"] = state.features.value("bonusWheelPremium", std::int64_t{0}) + count;
    }
}

void Subscribe(PlayerState& state, const nlohmann::ordered_json& record, TimePoint now, std::optional<int> days) {
    // Days passed by the caller win over the record's period, and the result is at least one day.
    const std::int64_t period = std::max(1, days.value_or(record.value("period", 1)));
    const int extraEnergy = record.value("addSpins", 0);
    auto& current = state.features["subscription"];
    // A renewal while one runs extends it; the extra energy is counted once.
    const bool running = current.is_object();
    // Time left is kept: with 3 days remaining, a 7-day period ends 10 days from now. If the old
    // end has already passed but the entry is still there, the period counts from now.
    const std::int64_t from =
        running ? std::max(UnixMs(now), current.value("expireAtMs", std::int64_t{0})) : UnixMs(now);
    // The old bonus must come off before the entry holding it is overwritten. With a limit of 60
    // that includes 10 extra, renewing at 10 goes to 50 and back to 60, not to 70.
    if (running) state.energyLimit -= current.value("addSpins", 0);
    // The right side is built before the assignment, so it can still read the old entry. A renewal
    // keeps the time its daily coins are due, while a new subscription can collect them at once.
    current = {{"id", record.value("id", std::string())},
               {"expireAtMs", from + period * kDayMs},
               {"dailyMoneyAtMs", running ? current.value("dailyMoneyAtMs", UnixMs(now)) : UnixMs(now)},
               {"addSpins", extraEnergy}};
    state.energyLimit += extraEnergy;
}

// No transaction is checked here, so each successful call adds another period.
bool StartSubscription(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id,
                       TimePoint now) {
    const auto* record = FindOffer(project, "subscriptions", id);
    if (!record) return false;
    Subscribe(state, *record, now);
    return true;
}

bool GrantDayVip(PlayerState& state, const nlohmann::ordered_json& project, int days, TimePoint now) {
    const auto offers = project.find("subscriptions");
    if (offers == project.end() || !offers->is_array()) return false;
    const auto running = state.features.find("subscription");
    const std::string runningId =
        running != state.features.end() && running->is_object() ? running->value("id", std::string()) : "";
    const nlohmann::ordered_json* chosen = nullptr;
    for (const auto& offer : *offers) {
        if (!offer.is_object()) continue;
        // The first valid record is the fallback, used when nothing runs or the running
        // subscription is no longer in the list.
        if (!chosen) chosen = &offer;
        // The days lengthen the subscription that runs rather than swap it for another.
        if (!runningId.empty() && offer.value("id", std::string()) == runningId) {
            chosen = &offer;
            break;
        }
    }
    if (!chosen) return false;
    Subscribe(state, *chosen, now, std::max(1, days));
    return true;
}

CreditedPurchase CreditPurchase(PlayerState& state, const nlohmann::ordered_json& project, const std::string& offerId,
                                const std::string& transactionId, RandomSource& random, TimePoint now) {
    CreditedPurchase out;
    // The lists are tried in order, so an id found in both the shop and the promos is handled as a
    // shop entry.
    const auto* shop = FindOffer(project, "shop", offerId);
    const auto* promo = shop ? nullptr : FindOffer(project, "promos", offerId);
    const auto* subscription = shop || promo ? nullptr : FindOffer(project, "subscriptions", offerId);
    // Refusal comes before any write, so a refused purchase leaves the state as it was.
    if ((!shop && !promo && !subscription) || transactionId.empty()) return out;
    auto& credited = state.features["transactions"];
    if (!credited.is_array()) credited = nlohmann::json::array();
    // This list is not trimmed, unlike the kept chests. A repeat of an old purchase is therefore
    // still recognised after its chests have been dropped, and then returns none.
    if (std::find(credited.begin(), credited.end(), transactionId) != credited.end()) {
        out.answer = PurchaseAnswer::AlreadyCredited;
        out.opened = TakePurchaseChests(state, transactionId);
        return out;
    }
    credited.push_back(transactionId);
    out.answer = PurchaseAnswer::Credited;
    if (subscription) {
        Subscribe(state, *subscription, now);
        return out;
    }
    GiveOffer(state, project, shop ? *shop : *promo, random, now, out.opened);
    KeepPurchaseChests(state, transactionId, out.opened);
    // A cooldown of -1 marks a promo that is sold once.
    if (promo && promo->value("cooldown", 0) == -1) state.purchaseArticles.push_back(offerId);
    return out;
}

std::optional<CreditedPurchase> BuySoft(PlayerState& state, const nlohmann::ordered_json& project,
                                        const std::string& offerId, RandomSource& random, TimePoint now) {
    const auto* offer = FindOffer(project, "soft", offerId);
    if (!offer) return std::nullopt;
    const auto price = offer->value("price", std::int64_t{0});
    // A negative price would add coins when subtracted, so it is refused. A balance equal to the
    // price is enough.
    if (price < 0 || state.money < price) return std::nullopt;
    state.money -= price;
    CreditedPurchase out;
    out.answer = PurchaseAnswer::Credited;
    GiveOffer(state, project, *offer, random, now, out.opened);
    return out;
}

bool IsSoftOfferChest(const nlohmann::ordered_json& project, const std::string& chestId) {
    auto offers = project.find("soft");
    // An empty id has to be turned away, since it would match a chest offer that has no typeId.
    if (chestId.empty() || offers == project.end() || !offers->is_array()) return false;
    return std::any_of(offers->begin(), offers->end(), [&chestId](const auto& offer) {
        return offer.is_object() && offer.value("type", std::string()) == "Chest" &&
               offer.value("typeId", std::string()) == chestId;
    });
}

AdsAmounts AdsOffer(const PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    // A missing offer, a used-up limit and a negative count all come out as 0, which AcquireAd
    // takes as nothing to give.
    auto worth = [&](const char* id) -> std::int64_t {
        const auto* offer = FindOffer(project, "limited", id);
        if (!offer || LimitedLeft(state, *offer, now) == 0) return 0;
        return std::max<std::int64_t>(0, offer->value("count", std::int64_t{0}));
    };
    AdsAmounts out;
    out.money = worth(kAdsMoneyOffer);
    out.energy = static_cast<int>(worth(kAdsEnergyOffer));
    return out;
}

bool AcquireAd(PlayerState& state, const nlohmann::ordered_json& project, bool money, TimePoint now) {
    const AdsAmounts offer = AdsOffer(state, project, now);
    if (money ? offer.money == 0 : offer.energy == 0) return false;
    // The lookup cannot be null here, because a nonzero amount means AdsOffer found the same
    // record. The amount was read before this use is counted, so the last one allowed still pays.
    CountLimited(state, *FindOffer(project, "limited", money ? kAdsMoneyOffer : kAdsEnergyOffer), now);
    if (money) {
        state.money += offer.money;
    } else {
        GainEnergy(state, offer.energy, now);
    }
    return true;
}

bool ExpireSubscription(PlayerState& state, const nlohmann::ordered_json& /*project*/, TimePoint now) {
    const auto it = state.features.find("subscription");
    if (it == state.features.end()) return false;
    // The subscription ends at the exact millisecond of its expiry, and an entry without an expiry
    // counts as over.
    if (it->is_object() && it->value("expireAtMs", std::int64_t{0}) > UnixMs(now)) return false;
    // The bonus is taken from the stored entry rather than the document, so the limit drops by
    // exactly what Subscribe added even if the record has changed since.
    if (it->is_object()) state.energyLimit -= it->value("addSpins", 0);
    state.features.erase(it);
    return true;
}

// The next payment falls a day after this claim, not after the previous due time, so missed days
// do not add up: a claim three days late pays once. The end date is not checked here;
// ExpireSubscription is what removes a finished subscription.
bool AcquireDailyMoney(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now) {
    auto it = state.features.find("subscription");
    if (it == state.features.end() || !it->is_object()) return false;
    if (it->value("dailyMoneyAtMs", std::int64_t{0}) > UnixMs(now)) return false;
    const auto* record = FindOffer(project, "subscriptions", it->value("id", std::string()));
    // Leaving before the due time moves keeps the payment claimable if the record is sold again.
    if (!record) return false;
    state.money += record->value("dailyMoney", std::int64_t{0});
    (*it)["dailyMoneyAtMs"] = UnixMs(now) + kDayMs;
    return true;
}

}  // namespace sr::server
