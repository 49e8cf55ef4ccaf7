/*
 * Names purchase failures and runs a purchase button over a Store. The button caches its product
 * and price text, and reports outcomes through a shared Listeners object that Click's callbacks
 * look up only when they run.
 */
#include "platform/services/store.h"

namespace sr {

std::string_view NameOf(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailure::UserCancelled: return "UserCancelled";
        case PurchaseFailure::NotInitialised: return "NotInitialised";
        // Leaves the switch for the final return, which also answers values outside the
        // enumerators.
        case PurchaseFailure::Unknown: break;
    }
    return "Unknown";
}

StoreButton::StoreButton(Store& store, std::string productId) : _store(store), _productId(std::move(productId)) {
    Reread();
}

void StoreButton::SetProductId(std::string productId) {
    _productId = std::move(productId);
}

void StoreButton::SetEnabled(bool enabled) {
    // Only a change from disabled to enabled re-reads; a repeated SetEnabled(true) keeps the
    // cached price.
    if (enabled && !_enabled) Reread();
    _enabled = enabled;
}

void StoreButton::Reread() {
    _product = _store.Product(_productId);
    _priceText = _product ? _product->priceText : std::string();
}

void StoreButton::Click() {
    if (!_enabled) return;
    // Held weakly, so once the button is gone lock() gives null and the outcome is dropped.
    std::weak_ptr<Listeners> listeners = _listeners;
    _store.Purchase(
        _productId,
        [listeners](const StorePurchase& purchase) {
            if (auto live = listeners.lock()) live->completed->Raise(purchase);
        },
        [listeners](const std::string& productId, PurchaseFailure failure) {
            if (auto live = listeners.lock()) live->failed->Raise(productId, failure);
        });
}

const Event<StorePurchase>& StoreButton::ReplacePurchaseCompleted() {
    // Destroys the old event, so references from earlier PurchaseCompleted() calls must not be
    // used afterwards.
    _listeners->completed = std::make_unique<Event<StorePurchase>>();
    return *_listeners->completed;
}

const Event<std::string, PurchaseFailure>& StoreButton::ReplacePurchaseFailed() {
    _listeners->failed = std::make_unique<Event<std::string, PurchaseFailure>>();
    return *_listeners->failed;
}

}  // namespace sr
