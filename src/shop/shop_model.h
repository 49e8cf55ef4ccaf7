#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "shop/shop_catalog.h"

namespace sr {

class MShopOffer;
class MSoftOffer;
class Node;
struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;
class ShopLotView;

/// The shop page's entries: coin and energy packs and ships for real money, chests for coins. It builds each
/// entry once from the scene's templates and refreshes them when the language, the own ship or the sale changes;
/// during a sale the packs are their twins at half price. Which entries there are and what each shows is
/// `ShopCatalog`'s to say; this class puts it on the views and wires their purchases.
class ShopModel : public SailraceHandler {
public:
    using MakeLot = std::function<ShopLotView&(Node& parent)>;

    static ShopModel* Instance;

    // Set by the scene.
    Ref<Node> _softParent;
    Ref<Node> _energyParent;
    Ref<Node> _chestParent;
    Ref<Node> _shipParent;
    MakeLot _makeLot;
    MakeLot _makeShipLot;
    /// The picture of an entry by its id.
    std::function<SpritePtr(const std::string& id)> _sprite;
    /// Opens the chest information window of a coin-priced chest.
    std::function<void(const MSoftOffer&)> _showChestInfo;
    /// Opens the ship comparison of a ship entry.
    std::function<void(const MShopOffer&)> _showShip;

    bool SaleOfferWatched = false;

    /// The picture the scene gives the entry `id`; none without a page or a picture.
    [[nodiscard]] static SpritePtr GetShipSprite(const std::string& id);

    void UpdateState();
    void ShowDefaultOffers();
    void ShowSpecialOffers();
    /// Puts the page away: the sale entries hide, the normal ones come back.
    void Disable();
    void DisableNotificationsOnWatch();

protected:
    void Init() override;
    void AfterStart() override;
    void Destroyed() override;
    void LanguageChanged() override;

private:
    void ShowOffers(const ShopTabs& tabs, bool sale);
    void UpdateLots(const std::vector<const MShopOffer*>& packs, Node& parent, bool sale);
    void UpdateChests(const std::vector<const MSoftOffer*>& chests, Node& parent);
    void ShowShipOffers();
    void DisableAllOffers();
    ShopLotView& View(std::map<std::string, Ref<ShopLotView>>& views, const std::string& id, Node& parent,
                      const MakeLot& make);
    void BuyChest(const MSoftOffer& offer, const std::string& shortfallPack);

    std::map<std::string, Ref<ShopLotView>> _shopLotViews;
    std::map<std::string, Ref<ShopLotView>> _specialOffers;
    std::map<std::string, Ref<ShopLotView>> _shopShipLotViews;
    bool _init = false;
    bool _watchArmed = false;
};

}  // namespace sr
