#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class IapButton;
class Label;
class MPurchase;
class UIElement;
struct StorePurchase;

/// Binds one store button of a popup or offer window to the record it sells (a shop entry, a subscription or a
/// timed offer), forwards its store purchase to the game server and, once the server has credited it, closes the
/// popup and fires `onComplete`. A purchase of its record recovered at a later join ends the same way.
class ShopOfferControl : public Component {
public:
    // Set by the scene.
    Ref<IapButton> _iapButton;
    Ref<UIElement> _root;
    std::string _format;
    Ref<Label> _valueText;
    Ref<Label> _saleText;
    bool _registerClick = true;
    bool _updateModelOnAwake = true;
    int _salePercent = 50;

    /// Fired after a purchase the server confirmed, a recovered one too.
    Event<> onComplete;

    void UpdateModel();
    void UpdateModel(const std::string& productId);
    void UpdateModel(const MPurchase& record, const std::string& productId);
    [[nodiscard]] const MPurchase* Model() const { return _model; }

    /// The record a product id sells: the shop entry, else the subscription, else the timed offer; null for none.
    [[nodiscard]] static const MPurchase* Find(const std::string& productId);

protected:
    void OnCreate() override;

private:
    void HandlePurchaseComplete(const StorePurchase& purchase);
    bool LoadModel(const std::string& productId);
    void UpdateValue();
    void HandleBuy(bool credited);

    const MPurchase* _model = nullptr;
};

}  // namespace sr
