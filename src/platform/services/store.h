#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/format.h"
#include "base/reactive.h"

namespace sr {

/// A product as the store sells it. `id` is the game's product id, `storeId` the store's own for it.
struct StoreProduct {
    std::string id;
    std::string storeId;
    Decimal price;
    std::string priceText;  // the localized price, "$4.99"
    std::string currency;   // ISO 4217 code
};

/// What the game tells the store about a product it sells.
struct StoreProductDefinition {
    std::string id;
    std::string storeId;  // empty: the same as `id`
    Decimal price;
    std::string currency = "USD";
};

/// A completed purchase. `receipt` is the JSON text {"Store", "TransactionID", "Payload"}, where "Payload" is
/// itself a JSON text {"Json", "Signature"}: what the game server checks. A secret: never log it.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

enum class PurchaseFailure { PurchasingUnavailable, ProductUnavailable, UserCancelled, NotInitialised, Unknown };
[[nodiscard]] std::string_view NameOf(PurchaseFailure failure);

/// The platform store. A completed purchase stays pending, across restarts too, until the game confirms it, which
/// it does once the game server has credited it. Answers reach the main thread later, never inside the call.
class Store {
public:
    using Completed = std::function<void(const StorePurchase&)>;
    using Failed = std::function<void(const std::string& productId, PurchaseFailure)>;

    virtual ~Store() = default;

    /// Makes the products known; `Initialised` turns true when they are.
    virtual void Initialise(std::vector<StoreProductDefinition> products) = 0;
    [[nodiscard]] virtual const Reactive<bool>& Initialised() const = 0;
    /// Looked up by the game's id or the store's; none when unknown.
    [[nodiscard]] virtual std::optional<StoreProduct> Product(std::string_view id) const = 0;

    /// Buys one of the product. Exactly one of the two callbacks runs; a failure is also raised on `PurchaseFailed`.
    virtual void Purchase(const std::string& productId, Completed completed, Failed failed) = 0;
    /// Purchases completed and not yet confirmed, oldest first.
    [[nodiscard]] virtual std::vector<StorePurchase> PendingPurchases() const = 0;
    /// Settles the oldest pending purchase of the product (game or store id); nothing when there is none.
    virtual void ConfirmPendingPurchase(std::string_view productId) = 0;

    /// Every failed purchase, store-wide.
    [[nodiscard]] const Event<std::string, PurchaseFailure>& PurchaseFailed() const { return _purchaseFailed; }

protected:
    Event<std::string, PurchaseFailure> _purchaseFailed;
};

/// A purchase button bound to one product: it shows the product's price text, re-reads the product whenever it is
/// enabled again, and buys on a click. Its two events can be replaced, dropping every earlier listener. The store
/// outlives its buttons.
class StoreButton {
public:
    explicit StoreButton(Store& store, std::string productId = {});

    /// Sets the product; the price text follows at the next enabling.
    void SetProductId(std::string productId);
    [[nodiscard]] const std::string& PriceText() const { return _priceText; }
    [[nodiscard]] const std::optional<StoreProduct>& Product() const { return _product; }

    void SetEnabled(bool enabled);
    [[nodiscard]] bool Enabled() const { return _enabled; }

    /// Starts the purchase; does nothing while disabled.
    void Click();

    [[nodiscard]] const Event<StorePurchase>& PurchaseCompleted() const { return *_listeners->completed; }
    [[nodiscard]] const Event<std::string, PurchaseFailure>& PurchaseFailed() const { return *_listeners->failed; }
    /// New, empty events in place of the old ones; a purchase already under way reports to the new ones.
    const Event<StorePurchase>& ReplacePurchaseCompleted();
    const Event<std::string, PurchaseFailure>& ReplacePurchaseFailed();

private:
    struct Listeners {
        std::unique_ptr<Event<StorePurchase>> completed = std::make_unique<Event<StorePurchase>>();
        std::unique_ptr<Event<std::string, PurchaseFailure>> failed =
            std::make_unique<Event<std::string, PurchaseFailure>>();
    };

    void Reread();

    Store& _store;
    std::string _productId;
    std::optional<StoreProduct> _product;
    std::string _priceText;
    bool _enabled = true;
    // Shared with the purchase under way, which reports nowhere once the button is gone.
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
};

}  // namespace sr
