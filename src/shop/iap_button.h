#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/json.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "platform/services/store.h"

namespace sr {

class Button;
class Label;

/// A store purchase button on screen: a tap buys its product, and its label shows the store's price text. The
/// store's side of it lives in `Store()`; `IAPButtonExt` holds the operations every seller uses on it.
class IapButton : public Component {
public:
    Ref<Button> _button;
    Ref<Label> _price;
    std::string _productId;

    /// Makes `button` buy this product, with the price shown on `price`. Called once, by the scene.
    void Bind(Button& button, Label* price);

    [[nodiscard]] StoreButton& Store();
    [[nodiscard]] Button& Clickable() { return *_button; }
    /// Shows the store's price text on the label.
    void ShowPrice();
    /// Keeps the listeners of the button's purchase events, ending the ones they replace (a `failed` left empty
    /// replaces none): a button whose offer is laid out again holds one pair, not one per layout.
    void KeepPurchaseListeners(Subscription completed, Subscription failed);

private:
    std::unique_ptr<StoreButton> _store;
    Subscription _purchaseCompleted;
    Subscription _purchaseFailed;
};

/// Operations on store buttons shared by the shop and every offer.
class IAPButtonExt {
public:
    using Completed = std::function<void(const StorePurchase&)>;
    using Failed = std::function<void(const std::string& productId, PurchaseFailure)>;

    /// The price a store does not know.
    static constexpr double kUnknownPrice = 9;
    /// How long a repeat of the same purchase event counts as the same event.
    static constexpr std::chrono::seconds kRepeatWindow{1};

    /// Points the button at `productId` when given, then makes it read its product and price again.
    static void UpdatePurchase(IapButton& button, std::optional<std::string> productId = std::nullopt);
    /// The product's price, cached once the store knows it; `kUnknownPrice` (not cached) while it does not.
    [[nodiscard]] static double Price(IapButton& button);
    /// The price text with every number in it raised to what it was before a sale of `percent` off.
    [[nodiscard]] static std::string Sale(IapButton& button, int percent);
    /// Replaces the button's purchase events by ones whose only listener is `completed` (and `failed`, when
    /// given). A store that reports the same purchase twice within `kRepeatWindow` is heard once; different
    /// purchases, on any button, always get through.
    static void RegisterOnPurchase(IapButton& button, Completed completed, Failed failed = {});

    /// Logs the clicks on the button by its current product with its price and, when given, `extra` properties;
    /// the first registration of a product decides (see `Analyst::RegisterClick`).
    static void RegisterClick(IapButton& button, std::function<Json()> extra = {});

    /// Whether a purchase event is new: false for a repeat of the last accepted one within the window.
    [[nodiscard]] static bool Accept(const std::string& productId, const std::string& transactionId);
};

}  // namespace sr
