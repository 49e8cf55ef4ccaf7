/*
 * Connects an on-screen button to its store product, and holds the pricing, sale text, click
 * logging and purchase listening that sellers share. Each button creates its StoreButton on first
 * use and hands taps to it. Prices and the last accepted purchase event are kept in function
 * statics, so they are common to all buttons. RegisterOnPurchase filters events through Accept
 * before a seller hears them, and the button owns the resulting subscriptions.
 */
#include "shop/iap_button.h"

#include <cmath>
#include <map>
#include <regex>

#include "base/clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "session/analyst.h"
#include "session/services.h"

namespace sr {
namespace {

std::map<std::string, double>& PriceCache() {
    static std::map<std::string, double> cache;
    return cache;
}

struct LastEvent {
    std::string productId;
    std::string transactionId;
    std::int64_t until = 0;  // local ticks
};

LastEvent& Last() {
    static LastEvent last;
    return last;
}

}  // namespace

StoreButton& IapButton::Store() {
    // Built with the product id held at the first call. A later change of `_productId` has to go
    // through UpdatePurchase, which passes it on to the existing object.
    if (!_store) {
        if (!Services::store) throw std::runtime_error("a store button needs a store");
        _store = std::make_unique<StoreButton>(*Services::store, _productId);
    }
    return *_store;
}

void IapButton::ShowPrice() {
    if (_price) _price->SetText(Store().PriceText());
}

void IapButton::KeepPurchaseListeners(Subscription completed, Subscription failed) {
    _purchaseCompleted.Dispose();
    _purchaseCompleted = std::move(completed);
    // An inactive subscription means that the caller gave no failure handler, so the earlier one
    // goes on listening.
    if (!failed.Active()) return;
    _purchaseFailed.Dispose();
    _purchaseFailed = std::move(failed);
}

void IapButton::Bind(Button& button, Label* price) {
    _button = button;
    if (price) _price = *price;
    button.AddListener(*this, [this] {
        // Store() throws without a store, so a tap is ignored then.
        if (Services::store) Store().Click();
    });
}

void IAPButtonExt::UpdatePurchase(IapButton& button, std::optional<std::string> productId) {
    if (!Services::store) return;
    StoreButton& store = button.Store();
    if (productId) {
        button._productId = *productId;
        store.SetProductId(*productId);
    }
    store.SetEnabled(false);
    store.SetEnabled(true);
    button.ShowPrice();
}

double IAPButtonExt::Price(IapButton& button) {
    const std::string& id = button._productId;
    auto& cache = PriceCache();
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    if (!Services::store) return kUnknownPrice;
    const auto product = Services::store->Product(id);
    // Not cached, so a later call can still find the real price.
    if (!product) return kUnknownPrice;
    const double price = product->price.ToDouble();
    cache[id] = price;
    return price;
}

std::string IAPButtonExt::Sale(IapButton& button, int percent) {
    const double price = Price(button);
    std::string text = Services::store ? button.Store().PriceText() : std::string();
    // At 100 percent the division below would be by zero, and above that the result would turn
    // negative.
    if (percent >= 100) return text;
    // Halves go to the even neighbour, as the store's own decimal rounding does.
    const double before = std::nearbyint(price * 100 / (100 - percent));
    // For 9.99 at 50 percent off, 999 / 50 is 19.98 and rounds to 20, so "$9.99" becomes "$20".
    // The currency sign stays because the pattern matches only digits, separators and minus signs.
    static const std::regex number("[-,.0-9]+");
    return std::regex_replace(text, number, std::to_string(static_cast<std::int64_t>(before)));
}

void IAPButtonExt::RegisterClick(IapButton& button, std::function<Json()> extra) {
    if (!button._button) return;
    // The price is read when asked for, perhaps after the button is gone, so the callback holds a
    // Ref and falls back to the unknown price.
    Ref<IapButton> store(button);
    Analyst::RegisterClick(
        button.Clickable(), button._productId,
        [store] {
            IapButton* live = store.TryGet();
            return live ? Price(*live) : kUnknownPrice;
        },
        std::move(extra));
}

bool IAPButtonExt::Accept(const std::string& productId, const std::string& transactionId) {
    LastEvent& last = Last();
    const std::int64_t now = Clock::LocalNow();
    // Only the last accepted event is remembered: A, A within a second drops the second, but A, B,
    // A lets all three through. A dropped repeat does not extend the window.
    if (now < last.until && last.productId == productId && last.transactionId == transactionId) return false;
    last = {productId, transactionId, now + Ticks(kRepeatWindow).count()};
    return true;
}

void IAPButtonExt::RegisterOnPurchase(IapButton& button, Completed completed, Failed failed) {
    if (!Services::store) return;
    StoreButton& store = button.Store();
    Subscription onCompleted = store.ReplacePurchaseCompleted().Subscribe(
        button, [completed = std::move(completed)](const StorePurchase& purchase) {
            if (Accept(purchase.productId, purchase.transactionId)) completed(purchase);
        });
    Subscription onFailed;
    if (failed) {
        onFailed = store.ReplacePurchaseFailed().Subscribe(
            button, [failed = std::move(failed)](const std::string& productId, const PurchaseFailure& failure) {
                // A failure has no transaction id here, so its name takes that place: the same
                // failure of a product is dropped within the window, a different one is heard.
                if (Accept(productId, std::string(NameOf(failure)))) failed(productId, failure);
            });
    }
    button.KeepPurchaseListeners(std::move(onCompleted), std::move(onFailed));
}

}  // namespace sr
