#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {
class Label;
class MProject;
class MSoftOffer;
}  // namespace sr

namespace sr::scenes {

class ChestInfoController;

/// The shop's classic chest tab: one card per coin-priced offer, each bought for coins and opened at once, with
/// its chances a tap away. A shortfall of coins opens the coin-pack offer instead.
class ShopChests : public Component {
public:
    // Set by the scene.
    std::vector<Ref<Label>> _price;
    Ref<ChestInfoController> _infoController;

    /// The coin-priced offers in the tab's order: those that are no chests first, then the chests, each part in
    /// the order of the document.
    [[nodiscard]] static std::vector<const MSoftOffer*> Offers(const MProject& project);

    void BuyChest(int index);
    void OpenInfo(int index);

protected:
    void OnCreate() override;

private:
    [[nodiscard]] static const MSoftOffer* At(int index);
    void ShowPrices();
};

}  // namespace sr::scenes
