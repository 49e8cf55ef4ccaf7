#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"
#include "server/rules/shop.h"

namespace sr::server {

/// The limited offers that rewarded videos and the ad-funded coin offer pay: each may be taken "limitCount" times,
/// a day (limit type Daily, counted by UTC day) or for good (Unique).
inline constexpr const char* kDynamicOffer = "adsDynamic";
inline constexpr const char* kAdsMoneyOffer = "adsMoney";
inline constexpr const char* kAdsEnergyOffer = "adsEnergy";

/// How many more times the player may take the limited offer `offer` now; 0 once its limit is used up.
int LimitedLeft(const PlayerState& state, const nlohmann::ordered_json& offer, TimePoint now);
/// Counts one taking of the limited offer `offer`.
void CountLimited(PlayerState& state, const nlohmann::ordered_json& offer, TimePoint now);
/// The ids of the document's limited offers that the player has used up, in document order: the game offers none
/// of them.
std::vector<std::string> CompleteOffers(const PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

/// What the ad-funded coin offer pays: half the cheapest next level of the current room's pieces, so that a
/// video always brings the next build within reach; 0 when every piece is at its top.
std::int64_t DynamicOfferMoney(const PlayerState& state, const nlohmann::ordered_json& project);

/// Takes the limited offer `offerId` once: gives its reward (the ad-funded coin offer pays `DynamicOfferMoney`)
/// and counts it against its limit. None, with nothing changed, for an id the document does not list, a limit used
/// up, or an ad-funded coin offer that would pay nothing.
std::optional<CreditedPurchase> BuyLimited(PlayerState& state, const nlohmann::ordered_json& project,
                                           const std::string& offerId, RandomSource& random, TimePoint now);

}  // namespace sr::server
