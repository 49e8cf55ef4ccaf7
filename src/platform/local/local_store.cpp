/*
 * Runs a local shop that sells through a sheet and issues signed receipts. A purchase passes from
 * `Purchase` to the sheet to `Buy`, which signs it, adds it to the pending list and saves that
 * list before reporting success. It stays pending, across restarts too, until
 * `ConfirmPendingPurchase` removes it. `Initialise` must come first, and its posted task must have
 * run, or purchases fail.
 */
#include "platform/local/local_store.h"

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "base/random.h"

namespace sr {
namespace {

constexpr std::size_t kTransactionBytes = 8;
constexpr std::size_t kPurchaseTokenBytes = 16;
// A tick is thus 100 nanoseconds; `Buy` uses this to turn clock ticks into Unix milliseconds.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr int kPriceDigits = 2;

// Signs the exact bytes of the text, so `VerifyReceipt` must be given the same text, not one
// written anew from parsed JSON.
std::string Signature(std::string_view text, std::span<const std::uint8_t> key) {
    return Base64UrlEncode(HmacSha256(key, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

std::string TwoDecimals(Decimal price) {
    Decimal rounded = price.RoundedHalfEven(kPriceDigits);
    std::int64_t units = rounded.units;
    // Brings shorter fractions up to hundredths: 45 units at scale 1 (4.5) become 450, printed as
    // "4.50".
    for (int s = rounded.scale; s < kPriceDigits; ++s) units *= 10;
    // The sign is handled apart because whole-number division would lose it: -50 hundredths has a
    // whole part of 0 but must print as "-0.50". Negating as unsigned also covers the smallest
    // 64-bit value, which has no positive counterpart.
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    return fmt::format("{}{}.{:02}", negative ? "-" : "", magnitude / 100, magnitude % 100);
}

}  // namespace

LocalStore::LocalStore() {
    const Json state = _file.Load();
    auto pending = state.find("pending");
    if (pending == state.end()) return;
    try {
        // `at` and `get` throw on a missing field or a wrong type, so one bad entry rejects the
        // whole list.
        for (const auto& entry : *pending) {
            Pending item;
            item.purchase.productId = entry.at("productId").get<std::string>();
            item.purchase.transactionId = entry.at("transactionId").get<std::string>();
            item.purchase.receipt = entry.at("receipt").get<std::string>();
            item.storeId = entry.at("storeId").get<std::string>();
            _pending.push_back(std::move(item));
        }
    } catch (const std::exception& e) {
        // A purchase the player made must not vanish: the file stays for a person to look at.
        _pending.clear();
        _file.SetAside(e.what());
    }
}

// The symbol's place depends on the currency: 4.5 reads "$4.50" in USD, but in EUR the sign
// follows after a space. Other currencies show their code, as in "4.50 CHF".
std::string LocalStore::PriceText(Decimal price, const std::string& currency) {
    const std::string amount = TwoDecimals(price);
    if (currency == "USD") return "$" + amount;
    if (currency == "GBP") return "\u00a3" + amount;
    if (currency == "EUR") return amount + " \u20ac";
    if (currency == "RUB") return amount + " \u20bd";
    return amount + " " + currency;
}

void LocalStore::Initialise(std::vector<StoreProductDefinition> products) {
    _products.clear();
    for (auto& definition : products) {
        StoreProduct product;
        product.id = definition.id;
        // A product without a store id of its own uses the game's id for both.
        product.storeId = definition.storeId.empty() ? definition.id : definition.storeId;
        product.price = definition.price;
        product.currency = definition.currency;
        product.priceText = PriceText(definition.price, definition.currency);
        _products.push_back(std::move(product));
    }
    // Products can be looked up at once, but `Purchase` refuses with `NotInitialised` until this
    // task has run.
    MainThread::Post(_scope, [this] { _initialised.Set(true); });
}

std::optional<StoreProduct> LocalStore::Product(std::string_view id) const {
    if (id.empty()) return std::nullopt;
    for (const auto& product : _products) {
        // Either id finds the product, and the first match in the list wins.
        if (product.id == id || product.storeId == id) return product;
    }
    return std::nullopt;
}

void LocalStore::Fail(const std::string& productId, PurchaseFailure failure, Failed failed) {
    Log::Info("store: purchase of {} failed: {}", productId, NameOf(failure));
    // One failure reaches both the caller's callback and the event, in that order and after
    // `Purchase` has returned. A listener on both hears of it twice.
    MainThread::Post(_scope, [this, productId, failure, failed = std::move(failed)] {
        if (failed) failed(productId, failure);
        _purchaseFailed.Raise(productId, failure);
    });
}

void LocalStore::Purchase(const std::string& productId, Completed completed, Failed failed) {
    if (!_initialised.Get()) return Fail(productId, PurchaseFailure::NotInitialised, std::move(failed));
    auto product = Product(productId);
    if (!product) return Fail(productId, PurchaseFailure::ProductUnavailable, std::move(failed));
    // One purchase at a time, as stores do.
    if (_sheetOpen) return Fail(productId, PurchaseFailure::PurchasingUnavailable, std::move(failed));
    _sheetOpen = true;
    Sheet sheet;
    sheet.key = "Store";
    sheet.args = {product->id, product->priceText};
    sheet.title = "Store";
    sheet.text = fmt::format("Buy \"{}\" for {}?\nThis is a local stand-in store: no money is taken.", product->id,
                             product->priceText);
    sheet.buttons = {"Buy", "Cancel"};
    // The sheet keeps its own copy of the product, so calling `Initialise` while it is open does
    // not alter what is being bought. The lambda is mutable so that the callbacks can be moved out
    // of it.
    _sheets.Open(std::move(sheet), [this, product = *product, completed = std::move(completed),
                                    failed = std::move(failed)](std::optional<std::size_t> button) mutable {
        // Cleared before the outcome is handled, so the next purchase can start whatever happens
        // below.
        _sheetOpen = false;
        if (button == 0) {
            Buy(product, std::move(completed), std::move(failed));
        } else {
            Fail(product.id, PurchaseFailure::UserCancelled, std::move(failed));
        }
    });
}

void LocalStore::Buy(const StoreProduct& product, Completed completed, Failed failed) {
    std::vector<std::uint8_t> key;
    try {
        // Fetched before anything is created, so a missing key fails the purchase with nothing to
        // undo.
        key = StateFile::Key("store.key");
    } catch (const std::exception& e) {
        Log::Error("store: {}", e.what());
        return Fail(product.id, PurchaseFailure::Unknown, std::move(failed));
    }
    const std::string transactionId = "LOCAL." + ToHex(SecureRandomBytes(kTransactionBytes));
    const Json purchase = {{"orderId", transactionId},
                           {"productId", product.storeId},
                           {"purchaseTime", (Clock::UtcNow() - kUnixEpochTicks) / kTicksPerMillisecond},
                           {"purchaseState", 0},
                           {"purchaseToken", ToHex(SecureRandomBytes(kPurchaseTokenBytes))}};
    // Written to text once, because the signature covers this very string. The receipt nests it as
    // text within text: `Payload` holds a JSON text whose `Json` member is this one.
    const std::string purchaseText = WriteJson(purchase);
    const Json payload = {{"Json", purchaseText}, {"Signature", Signature(purchaseText, key)}};
    const Json receipt = {{"Store", kStoreName}, {"TransactionID", transactionId}, {"Payload", WriteJson(payload)}};

    // The pending entry carries the game's id and the store id side by side, while the signed text
    // names the store id only.
    Pending pending{{product.id, transactionId, WriteJson(receipt)}, product.storeId};
    _pending.push_back(pending);
    // Completion is reported only once the purchase is on disk, so it cannot be lost after the player paid.
    if (!SavePending()) {
        // Takes back the entry just added, so a purchase reported as failed is not listed as
        // pending.
        _pending.pop_back();
        return Fail(product.id, PurchaseFailure::Unknown, std::move(failed));
    }
    Log::Info("store: bought {} as {}", product.id, transactionId);
    // If the store ends before this runs, the purchase is still on disk and shows up in
    // `PendingPurchases` next time.
    MainThread::Post(_scope, [completed = std::move(completed), purchase = pending.purchase] {
        if (completed) completed(purchase);
    });
}

std::vector<StorePurchase> LocalStore::PendingPurchases() const {
    std::vector<StorePurchase> out;
    for (const auto& pending : _pending) out.push_back(pending.purchase);
    return out;
}

// Removes one purchase per call, the oldest that matches either id: with two pending for the same
// product, two calls are needed. An id without a match changes nothing.
void LocalStore::ConfirmPendingPurchase(std::string_view productId) {
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->purchase.productId != productId && it->storeId != productId) continue;
        Log::Info("store: confirmed {}", it->purchase.transactionId);
        _pending.erase(it);
        SavePending();
        // The erase made `it` invalid, so the loop must not go on.
        return;
    }
}

bool LocalStore::SavePending() {
    Json list = Json::array();
    for (const auto& pending : _pending) {
        // These four keys are the ones the constructor requires when it loads the list.
        list.push_back({{"productId", pending.purchase.productId},
                        {"storeId", pending.storeId},
                        {"transactionId", pending.purchase.transactionId},
                        {"receipt", pending.purchase.receipt}});
    }
    return _file.Save({{"pending", std::move(list)}});
}

// Undoes the nesting made in `Buy`: receipt to `Payload` text, payload to `Json` and `Signature`.
// The signature is then computed again over the `Json` text as it stands and compared. A receipt
// that does not parse or lacks a part gives false.
bool LocalStore::VerifyReceipt(const std::string& receipt, std::span<const std::uint8_t> key) {
    auto outer = ParseJson(receipt);
    if (!outer.Ok() || !outer.root->is_object()) return false;
    auto payloadText = AsString(Member(outer.root, "Payload").get());
    if (!payloadText) return false;
    auto payload = ParseJson(*payloadText);
    if (!payload.Ok()) return false;
    auto json = AsString(Member(payload.root, "Json").get());
    auto signature = AsString(Member(payload.root, "Signature").get());
    return json && signature && Signature(*json, key) == *signature;
}

}  // namespace sr
