#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "platform/local/sheet_desk.h"
#include "platform/local/state_file.h"
#include "platform/services/store.h"

namespace sr {

/// The store of the desktop. Each purchase asks the player on a sheet that says no money is taken; a bought
/// product is pending in "services/store.json" from the moment the player confirms, so a kill at any point after
/// that finds it again, and it leaves only when the game confirms it.
///
/// Receipt: {"Store": "LocalStore", "TransactionID": ID, "Payload": PAYLOAD}, where PAYLOAD is the JSON text
/// {"Json": PURCHASE, "Signature": BASE64URL(HMAC-SHA256(key, PURCHASE))} and PURCHASE the JSON text
/// {"orderId": ID, "productId": STORE_ID, "purchaseTime": UNIX_MS, "purchaseState": 0, "purchaseToken": HEX}.
/// The key is the owner-only "services/store.key".
class LocalStore final : public Store {
public:
    static constexpr const char* kStoreName = "LocalStore";

    LocalStore();

    void Initialise(std::vector<StoreProductDefinition> products) override;
    [[nodiscard]] const Reactive<bool>& Initialised() const override { return _initialised; }
    [[nodiscard]] std::optional<StoreProduct> Product(std::string_view id) const override;

    void Purchase(const std::string& productId, Completed completed, Failed failed) override;
    [[nodiscard]] std::vector<StorePurchase> PendingPurchases() const override;
    void ConfirmPendingPurchase(std::string_view productId) override;

    /// The purchase sheets; a scene shows them, tests answer them.
    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

    /// The text a price is shown as: "$4.99", "4.99 €".
    [[nodiscard]] static std::string PriceText(Decimal price, const std::string& currency);
    /// True when `receipt` is one of this store's with a signature that `key` makes.
    [[nodiscard]] static bool VerifyReceipt(const std::string& receipt, std::span<const std::uint8_t> key);

private:
    void Fail(const std::string& productId, PurchaseFailure failure, Failed failed);
    void Buy(const StoreProduct& product, Completed completed, Failed failed);
    bool SavePending();

    StateFile _file{"store.json"};
    std::vector<StoreProduct> _products;
    struct Pending {
        StorePurchase purchase;
        std::string storeId;
    };
    std::vector<Pending> _pending;
    Reactive<bool> _initialised{false};
    bool _sheetOpen = false;
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
