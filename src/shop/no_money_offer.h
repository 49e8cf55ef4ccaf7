#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class IapButton;
class Label;
class MShopOffer;
class UIElement;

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
    void HandleBuy(bool credited);

    const MShopOffer* _model = nullptr;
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
