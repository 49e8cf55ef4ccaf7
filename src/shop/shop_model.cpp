/*
 * Builds and refreshes the entries of the shop page and carries their purchases to the game
 * server. Ship data, sale and language changes lead to `ShowOffers`, which hides the pack and
 * chest entries and shows again those that `ShopCatalog` lists. Views are cached by offer id in
 * three maps, so a refresh rewrites an entry instead of building another. Real-money entries are
 * sold through their store button and then `GameManager::Buy`, chests through `BuyChest` with the
 * coin balance. The configuration must be loaded before entries are drawn, and handlers keep
 * references to its records.
 */
#include "shop/shop_model.h"

#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ship/ship_manager.h"
#include "shop/ads_manager.h"
#include "shop/iap_button.h"
#include "shop/no_money_offer.h"
#include "shop/offers/triggered_offers.h"
#include "shop/shop_lot_view.h"
#include "ui/busy_ui.h"

namespace sr {
namespace {

// Scene references may be left unset, so a template without a given badge simply skips it.
void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

void HidePage() {
    UIElements::Current().Hide("Shop", "Main");
}

// Lives until the process ends, so the server's answer to a purchase is handled even if the page
// is destroyed while waiting.
Scope& Purchases() {
    static Scope scope;
    return scope;
}

/// Forwards a finished store purchase to the game server; once credited, the page closes and the reward plays.
void SellThroughStore(IapButton& button, const MShopOffer& offer) {
    IAPButtonExt::RegisterOnPurchase(button, [&offer, &button](const StorePurchase& purchase) {
        const std::string id = offer.Id;
        // Id and price are taken before the request goes out: the button may sell something else
        // by the time the answer arrives.
        const double price = IAPButtonExt::Price(button);
        // The answer handler has to dispose a subscription that exists only after `Subscribe`
        // returns, hence the shared holder filled afterwards.
        auto wait = std::make_shared<Subscription>();
        *wait = LoginManagerUtil::AddToDisconnect(
            GameManager::Buy(offer, purchase.receipt, false)
                .Subscribe(Purchases(), [wait, &offer, id, price](const bool& ok) {
                    wait->Dispose();
                    // A refused purchase leaves the page open, plays no reward and logs no
                    // purchase event.
                    if (!ok) return;
                    HidePage();
                    GameManager::OpenFakeChest(offer);
                    Analyst::LogEvent("Purchase", Json{{"purchase_id", id}, {"purchase_value", price}});
                }));
    });
}

}  // namespace

ShopModel* ShopModel::Instance = nullptr;

void ShopModel::Init() {
    Instance = this;
    Corvex::Client::OnDisconnect.Subscribe(*this, [] { HidePage(); });
    // The flag is ignored: the page closes whatever result the ad reports.
    AdsManager::OnComplete.Subscribe(*this, [](const bool&) { HidePage(); });
    // A lot bought as the connection went is credited at the next join: its reward plays as its purchase's would.
    GameManager::OnPurchaseRecovered.Subscribe(*this, [](const MPurchase* purchase) {
        // A recovered purchase can also be null or a subscription or promo. Only an id that
        // `ShopOffer` resolves goes on, since the reward needs a shop entry.
        const MShopOffer* lot = purchase && GameModel::Project ? GameModel::Project->ShopOffer(purchase->Id) : nullptr;
        if (!lot) return;
        HidePage();
        GameManager::OpenFakeChest(*lot);
    });
}

void ShopModel::Destroyed() {
    // Cleared only while it still points here, so a newer page that has already registered itself
    // is kept.
    if (Instance == this) Instance = nullptr;
}

void ShopModel::AfterStart() {
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { UpdateState(); });
    GameManager::Sale.Subscribe(*this, [this](const bool& sale) {
        if (sale) {
            ShowSpecialOffers();
        } else {
            ShowDefaultOffers();
        }
    });
}

void ShopModel::LanguageChanged() {
    // Before the first `UpdateState` nothing has been drawn, so there are no texts to translate
    // yet.
    if (_init) ShowDefaultOffers();
}

SpritePtr ShopModel::GetShipSprite(const std::string& id) {
    return Instance && Instance->_sprite ? Instance->_sprite(id) : nullptr;
}

void ShopModel::UpdateState() {
    _init = true;
    ShowDefaultOffers();
}

void ShopModel::ShowDefaultOffers() {
    const MProject* project = GameModel::Project.get();
    // While a sale runs this does nothing; otherwise a ship update, which also lands here, would
    // replace the sale packs with the normal ones.
    if (!project || GameManager::Sale.Get()) return;
    ShowOffers(ShopCatalog::Tabs(*project, false), false);
}

// Hiding comes first because `View` switches each listed entry back on; in the other order the
// page would end up empty. The ship container is not part of the hiding, as `ShowShipOffers` sets
// each ship's visibility itself. The parents are dereferenced here, so the scene must have set
// them.
void ShopModel::ShowOffers(const ShopTabs& tabs, bool sale) {
    DisableAllOffers();
    UpdateLots(tabs.soft, *_softParent, sale);
    UpdateLots(tabs.energy, *_energyParent, sale);
    UpdateChests(tabs.chests, *_chestParent);
    ShowShipOffers();
}

void ShopModel::ShowSpecialOffers() {
    const MProject* project = GameModel::Project.get();
    if (!project) return;
    // A starting sale counts as unseen until `DisableNotificationsOnWatch` runs, once the shop
    // page has finished animating out.
    SaleOfferWatched = false;
    ShowOffers(ShopCatalog::Tabs(*project, true), true);
    UIElements::Current().Show("Soft", "Shop");
    if (_watchArmed) return;
    _watchArmed = true;
    auto wait = std::make_shared<Subscription>();
    *wait = UIElement::RxOnOutAnimationsFinish.Subscribe(*this, [this, wait](UIElement* const& element) {
        // Windows other than the shop page raise this event too; they leave the wait in place.
        if (!element || element->name != "Shop" || element->category != "Main") return;
        wait->Dispose();
        DisableNotificationsOnWatch();
    });
}

// Switches off sale and normal entries alike, since they share these parents. The nodes stay in
// the scene, so the cached views remain usable.
void ShopModel::DisableAllOffers() {
    for (Node* parent : {_softParent.TryGet(), _energyParent.TryGet(), _chestParent.TryGet()}) {
        if (!parent) continue;
        for (const auto& child : parent->Children()) child->SetActive(false);
    }
}

void ShopModel::Disable() {
    for (Node* parent : {_softParent.TryGet(), _energyParent.TryGet(), _chestParent.TryGet()}) {
        if (!parent) continue;
        for (const auto& child : parent->Children()) child->SetActive(true);
    }
    // Must follow the loop above: the sale entries are children of the same parents and have just
    // been switched on with the rest.
    for (auto& [id, view] : _specialOffers) {
        if (view) view->GetNode().SetActive(false);
    }
}

void ShopModel::DisableNotificationsOnWatch() {
    if (!GameManager::Sale.Get()) return;
    for (auto& [id, view] : _specialOffers) {
        // Only the badges go; the sale entries themselves stay on sale.
        if (view) SetActive(view->OfferNotification, false);
    }
    SaleOfferWatched = true;
}

// Returns the cached entry for `id`, switched on again, or builds one under `parent`. A cached
// reference whose view is gone counts as missing and is overwritten. The parent matters only when
// building: a cached entry stays where it was made.
ShopLotView& ShopModel::View(std::map<std::string, Ref<ShopLotView>>& views, const std::string& id, Node& parent,
                             const MakeLot& make) {
    if (auto it = views.find(id); it != views.end() && it->second) {
        it->second->GetNode().SetActive(true);
        return *it->second;
    }
    ShopLotView& view = make(parent);
    view.GetNode().SetName(id);
    views[id] = view;
    return view;
}

// Works in two passes over the same indexes: the first prepares a view per pack, the second writes
// the catalog's lots onto them. `ShopCatalog::Lots` must therefore return its lots in the order of
// `packs` and no more of them: with packs A and B, `lots[1]` is written to the view of B.
void ShopModel::UpdateLots(const std::vector<const MShopOffer*>& packs, Node& parent, bool sale) {
    const MProject& project = *GameModel::Project;
    // The views must exist first: a pack's discount compares store prices, which the buttons read.
    std::vector<ShopLotView*> views;
    for (const MShopOffer* offer : packs) {
        // An id that already has a sale view keeps it outside a sale too; otherwise the same pack
        // would get a second entry in the other map.
        auto& map = sale || _specialOffers.contains(offer->Id) ? _specialOffers : _shopLotViews;
        ShopLotView& view = View(map, offer->Id, parent, _makeLot);
        IAPButtonExt::UpdatePurchase(*view.Buy, offer->StoreSpecificId());
        BusyUI::Register(view.Buy->Clickable());
        IAPButtonExt::RegisterClick(*view.Buy);
        views.push_back(&view);
    }
    std::map<const MShopOffer*, ShopLotView*> byOffer;
    for (std::size_t i = 0; i < packs.size(); ++i) byOffer[packs[i]] = views[i];
    const auto lots = ShopCatalog::Lots(project, packs, sale, [&byOffer](const MShopOffer& offer) {
        // `at` throws for an offer that is not in `packs`, so the catalog may ask only for prices
        // of the packs passed in this call.
        return IAPButtonExt::Price(*byOffer.at(&offer)->Buy);
    });
    for (std::size_t i = 0; i < lots.size(); ++i) {
        const ShopLot& lot = lots[i];
        ShopLotView& view = *views[i];
        SetActive(view.Profitable, lot.profitable);
        SetActive(view.CostBySoft, false);
        if (view.Info) view.Info->GetNode().SetActive(false);
        SetActive(view.OfferNotification, lot.sale);
        if (view.OldPrice) view.OldPrice->GetNode().SetActive(lot.sale);
        SetActive(view.EnergyIcon, lot.energyIcon);
        SetActive(view.MoneyIcon, lot.moneyIcon);
        if (view.OldPrice) view.OldPrice->SetText(lot.oldPrice);
        if (view.Name) view.Name->SetText(lot.name);
        SetActive(view.Discount, lot.showDiscount);
        // A discount of 50 reads "50%". Without a discount value the label keeps its earlier text,
        // and `showDiscount` alone decides whether the badge is seen.
        if (view.DiscountText && lot.discount) view.DiscountText->SetText(std::to_string(*lot.discount) + "%");
        // The picture is looked up by base id, so a pack whose own id differs from it needs no
        // separate picture.
        if (view.LotImage && _sprite) view.LotImage->SetSprite(_sprite(ShopCatalog::BaseId(lot.offer->Id)));
        SellThroughStore(*view.Buy, *lot.offer);
    }
}

// Chests cost coins, so the buy button gets the plain offer id and a direct click handler instead
// of the store registration that packs and ships use. Badges that belong to packs are switched off
// explicitly, because entries come from the same template.
void ShopModel::UpdateChests(const std::vector<const MSoftOffer*>& chests, Node& parent) {
    for (const ChestLot& lot : ShopCatalog::ChestLots(chests)) {
        const MSoftOffer& offer = *lot.offer;
        ShopLotView& view = View(_shopLotViews, offer.Id, parent, _makeLot);
        view.Buy->_productId = offer.Id;
        SetActive(view.CostBySoft, true);
        if (view.OldPrice) view.OldPrice->GetNode().SetActive(false);
        SetActive(view.OfferNotification, false);
        SetActive(view.EnergyIcon, false);
        SetActive(view.MoneyIcon, false);
        if (view.Info) {
            // Entries are reused, so old handlers go first; after three refreshes one tap would
            // otherwise open the information three times.
            view.Info->RemoveAllListeners();
            view.Info->GetNode().SetActive(true);
            view.Info->AddListener(*this, [this, &offer] {
                if (_showChestInfo) _showChestInfo(offer);
            });
        }
        if (view.Price) view.Price->SetText(lot.price);
        if (view.Name) view.Name->SetText(lot.name);
        SetActive(view.Discount, false);
        SetActive(view.Profitable, lot.profitable);
        if (view.LotImage && _sprite) view.LotImage->SetSprite(_sprite(offer.Id));
        Button& button = view.Buy->Clickable();
        // Same reason as above, with more at stake: leftover handlers would send one purchase per
        // refresh for a single tap.
        button.RemoveAllListeners();
        // The pack id is copied because `lot` is gone after the loop; the offer is a configuration
        // record and is held by reference.
        button.AddListener(*this, [this, &offer, pack = lot.shortfallPack] { BuyChest(offer, pack); });
    }
}

void ShopModel::BuyChest(const MSoftOffer& offer, const std::string& shortfallPack) {
    // Checked at the tap, not at the refresh, because the balance may have changed since the entry
    // was drawn. A shortfall sends no request; the player is led to the pack chosen for this chest
    // instead.
    if (!ShopCatalog::Affordable(GameManager::Money.Get(), offer)) {
        TriggeredOffers::ActivateNoMoneyInShop([shortfallPack] { NoMoneyForChest::Open(shortfallPack); });
        return;
    }
    // Copied so that the answer handler does not depend on the record.
    const std::string id = offer.Id;
    const int price = offer.Price;
    auto wait = std::make_shared<Subscription>();
    *wait = LoginManagerUtil::AddToDisconnect(
        GameManager::BuySoft(offer).Subscribe(Purchases(), [wait, id, price](const bool& ok) {
            wait->Dispose();
            if (!ok) return;
            HidePage();
            Analyst::LogEvent("ui_chest_buy", Json{{"buy_chest_id", id}, {"buy_chest_value", price}});
        }));
}

void ShopModel::ShowShipOffers() {
    // `Project` is dereferenced without a check: both callers of `ShowOffers` have already
    // returned when it is null.
    for (const ShipLot& lot : ShopCatalog::ShipLots(*GameModel::Project, ShipManager::Model)) {
        const MShopOffer& offer = *lot.offer;
        const MShip* ship = lot.ship;
        ShopLotView& view = View(_shopShipLotViews, offer.Id, *_shipParent, _makeShipLot);
        IAPButtonExt::UpdatePurchase(*view.Buy, offer.StoreSpecificId());
        SetActive(view.Profitable, lot.profitable);
        // Has to come after `View`, which switches a cached entry on regardless of whether the
        // ship is still to be shown.
        view.GetNode().SetActive(lot.shown);
        if (view.Info) {
            view.Info->RemoveAllListeners();
            view.Info->AddListener(*this, [this, &offer] {
                if (_showShip) _showShip(offer);
            });
        }
        SetActive(view.CostBySoft, false);
        if (view.OldPrice) view.OldPrice->GetNode().SetActive(false);
        SetActive(view.Discount, false);
        // The mark is cleared on each refresh and set only by the purchase handler below.
        SetActive(view.IsBoughtFlag, false);
        SetActive(view.MoneyIcon, false);
        SetActive(view.EnergyIcon, false);
        SetActive(view.OfferNotification, false);
        if (view.Speed && ship) view.Speed->SetText(std::to_string(ship->Speed));
        if (view.Name && ship) view.Name->SetText(ship->Title());
        if (view.LotImage && _sprite) view.LotImage->SetSprite(_sprite(offer.Id));
        BusyUI::Register(view.Buy->Clickable());
        // A hidden entry has its texts and picture refreshed but gets no click or purchase handler
        // in this pass.
        if (!lot.shown) continue;
        IAPButtonExt::RegisterClick(*view.Buy);
        IapButton* button = view.Buy.TryGet();
        ShopLotView* entry = &view;
        IAPButtonExt::RegisterOnPurchase(*button, [&offer, button, entry](const StorePurchase& purchase) {
            const double price = IAPButtonExt::Price(*button);
            // Held as a `Ref` so the answer can tell whether the entry still exists.
            const Ref<ShopLotView> alive = *entry;
            auto wait = std::make_shared<Subscription>();
            *wait = LoginManagerUtil::AddToDisconnect(
                GameManager::Buy(offer, purchase.receipt, false)
                    .Subscribe(Purchases(), [wait, &offer, alive, price](const bool& ok) {
                        wait->Dispose();
                        if (!ok) return;
                        HidePage();
                        GameManager::OpenFakeChest(offer);
                        Analyst::LogEvent("Purchase", Json{{"purchase_id", offer.Id}, {"purchase_value", price}});
                        // Reward and analytics belong to the purchase and have already run; only
                        // the changes to the entry need a living view.
                        if (!alive) return;
                        SetActive(alive->IsBoughtFlag, true);
                        alive->Buy->GetNode().SetActive(false);
                    }));
        });
    }
}

}  // namespace sr
