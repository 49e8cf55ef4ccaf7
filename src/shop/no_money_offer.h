#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class IapButton;
class Label;
class MShopOffer;
class ShopOfferControl;
class UIElement;
struct StorePurchase;

/// The popup ("NoMoney","Chest") that sells a coin pack when a shop chest costs more than the player has. Its
/// button sells the pack chosen for that chest; the credited coins let the player buy the chest after all.
class NoMoneyForChest : public Component {
public:
    static NoMoneyForChest* Instance;

    // Set by the scene.
    Ref<UIElement> _root;
    Ref<IapButton> _iapButton;
    Ref<Label> _valueText;

    /// Sells the pack `productId` on the popup and shows it, armed to report its close as a skipped shortfall.
    static void Open(const std::string& productId);
    void UpdateModel(const std::string& productId);
    [[nodiscard]] const MShopOffer* Model() const { return _model; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandlePurchaseComplete(const StorePurchase& purchase);
    void HandleBuy(bool credited);

    const MShopOffer* _model = nullptr;
};

/// Points a coin-pack button at the first pack of its list that pays for the dearest pending upgrade of the ship;
/// the first pack when none does.
class RoomLevelSoftOffer : public Component {
public:
    // Set by the scene.
    std::vector<std::string> _offers{"com.marlowind.offer.soft.1",      "com.marlowind.offer.soft.2",
                                     "com.marlowind.offer.soft.3",      "com.marlowind.offer.soft.4",
                                     "com.marlowind.offer.soft.5",      "com.marlowind.offer.soft.chest1",
                                     "com.marlowind.offer.soft.chest2", "com.marlowind.offer.soft.chest3"};
    Ref<ShopOfferControl> _shopOfferControl;

    void CheckMaxOffer();
    /// The pack that covers `need` coins: the first of `offers` the shop sells with at least that count, else the
    /// first one it sells at all; empty for none.
    [[nodiscard]] static std::string Choose(const std::vector<std::string>& offers, std::int64_t need);

protected:
    void OnStart() override;
};

/// The close of a no-money popup. Whoever opens one for a shortfall arms `UseSkip`; its next close then executes
/// `OnSkip` once, after the popup has gone.
class SkipNoMoneyOffer : public Component {
public:
    static inline bool UseSkip = false;
    static Command<> OnSkip;

    // Set by the scene.
    Ref<UIElement> _root;

    void Skip();
};

}  // namespace sr
