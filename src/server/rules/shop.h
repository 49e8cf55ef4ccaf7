#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

enum class PurchaseAnswer { Credited, AlreadyCredited, Refused };

/// Credits a store purchase of a shop pack or a promo: once per store transaction, however often the client
/// re-sends it. A promo is bought for good and listed among the player's bought articles. Refused for an offer
/// the document does not sell, or without a transaction to tell repeats by.
PurchaseAnswer CreditPurchase(PlayerState& state, const nlohmann::ordered_json& project, const std::string& offerId,
                              const std::string& transactionId, TimePoint now);

/// Buys a coin-priced offer ("soft"); refused when the coins do not cover it or the document has no such offer.
bool BuySoft(PlayerState& state, const nlohmann::ordered_json& project, const std::string& offerId, TimePoint now);

}  // namespace sr::server
