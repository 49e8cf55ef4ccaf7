#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Button;
class Image;
class IapButton;
class Label;
class Node;

/// One entry of the shop page: its picture, amount, price and badges. The scene's entry template fills these in;
/// `ShopModel` decides what they show.
class ShopLotView : public Component {
public:
    // Set by the scene.
    Ref<Label> Name;
    Ref<Node> Discount;
    Ref<Label> DiscountText;
    Ref<Node> Profitable;
    Ref<sr::IapButton> Buy;
    Ref<Label> Price;
    Ref<Image> LotImage;
    Ref<Node> CostBySoft;
    Ref<Button> Info;
    Ref<Label> OldPrice;
    Ref<Node> EnergyIcon;
    Ref<Node> MoneyIcon;
    Ref<Node> OfferNotification;
    // Ship entries only.
    Ref<Label> Speed;
    Ref<Node> IsBoughtFlag;
};

}  // namespace sr
