#pragma once

#include <vector>

#include "net/message_handler.h"

namespace sr {

class MPurchase;
struct StorePurchase;

/// The game's side of the platform store for the whole run. It tells the store what the configuration sells,
/// and at every complete join it hands the game server each purchase the store still holds unconfirmed that the
/// purchase log does not know: one whose process ended between the store's sheet and the log, or between the
/// server's answer and the store's confirmation. The server credits a store transaction once, so sending one
/// again is always safe.
class StorePurchases : public Corvex::MessageHandler {
public:
    /// The record a store product id sells: a shop entry, a subscription or a promo; null for none.
    [[nodiscard]] static const MPurchase* Record(const std::string& productId);
    /// The store's pending purchases that the purchase log does not hold.
    [[nodiscard]] static std::vector<StorePurchase> Unlogged();
    /// Sends every unlogged pending purchase to the game server as a recovery.
    static void Recover();

protected:
    void Init() override;
    void OnCompleteJoin() override;
};

/// Tells the player about every purchase the store could not finish, store-wide: the failure window
/// ("Failed","Shop"), and the reason in the analytics.
class PurchaseListener : public Component {
protected:
    void OnCreate() override;
};

}  // namespace sr
