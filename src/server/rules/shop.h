#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/chests.h"
#include "server/rules/player_state.h"

namespace sr::server {

enum class PurchaseAnswer { Credited, AlreadyCredited, Refused };

struct CreditedPurchase {
    PurchaseAnswer answer = PurchaseAnswer::Refused;
    /// Chests the offer gave, already opened: the client is shown them unasked.
    std::vector<OpenedChest> opened;
};

/// The record `id` of the document's offer list `list` ("shop", "soft", "limited", ...), or null.
const nlohmann::ordered_json* FindOffer(const nlohmann::ordered_json& project, const char* list, const std::string& id);
/// Gives what an offer record gives: coins, energy, re-rolls, wheel spins, or its chests, opened at once into
/// `opened`.
void GiveOffer(PlayerState& state, const nlohmann::ordered_json& project, const nlohmann::ordered_json& offer,
               RandomSource& random, TimePoint now, std::vector<OpenedChest>& opened);

/// Credits a store purchase of a shop entry, a promo or a subscription: once per store transaction, however often
/// the client re-sends it. A chest-type offer's chest is opened at once. A promo that is sold only once is listed
/// among the player's bought articles, so it never comes back. A subscription runs for its period of days, adding
/// its extra energy to the limit while it runs. Refused for an offer the document does not sell, or without a
/// transaction to tell repeats by. A repeat of one of the latest purchases hands back, once, the chests it opened,
/// for a client whose answer was lost to show them.
CreditedPurchase CreditPurchase(PlayerState& state, const nlohmann::ordered_json& project, const std::string& offerId,
                                const std::string& transactionId, RandomSource& random, TimePoint now);

/// Buys a coin-priced offer ("soft") and opens the chest it gives; none when the coins do not cover it or the
/// document has no such offer.
std::optional<CreditedPurchase> BuySoft(PlayerState& state, const nlohmann::ordered_json& project,
                                        const std::string& offerId, RandomSource& random, TimePoint now);

/// Whether `chestId` is the chest a coin-priced offer gives. Such a chest opens as it is bought, so a later request
/// to open it has nothing to answer.
bool IsSoftOfferChest(const nlohmann::ordered_json& project, const std::string& chestId);

/// What a rewarded video gives now: the document's "adsMoney" and "adsEnergy" limited offers, each 0 once the
/// player has used up its limit. A watched video and a bought limited offer count against the same limit.
struct AdsAmounts {
    std::int64_t money = 0;
    int energy = 0;
    bool operator==(const AdsAmounts&) const = default;
};
AdsAmounts AdsOffer(const PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);
/// Grants the reward of a watched video; false (nothing changed) when that kind gives nothing now.
bool AcquireAd(PlayerState& state, const nlohmann::ordered_json& project, bool money, TimePoint now);

/// Starts `record`'s subscription, or extends the running one, for its period of days or for `days` when given.
void Subscribe(PlayerState& state, const nlohmann::ordered_json& record, TimePoint now,
               std::optional<int> days = std::nullopt);
/// Starts the document's subscription `id`, as its purchase does; false (nothing changed) when it is not sold.
bool StartSubscription(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id, TimePoint now);
/// A chest's VIP days (at least one): they lengthen the running subscription, else start the first one the
/// document sells; false when it sells none.
bool GrantDayVip(PlayerState& state, const nlohmann::ordered_json& project, int days, TimePoint now);

/// Ends a subscription whose period is over, taking its extra energy limit back; true when one ended.
bool ExpireSubscription(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);
/// Pays a subscription's daily coins when they are due; false when there is no subscription or they are not.
bool AcquireDailyMoney(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

}  // namespace sr::server
