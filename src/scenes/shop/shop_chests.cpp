/*
 * Sells the coin-priced offers by card index: the index is looked up in the sorted list, the offer
 * is bought through the game manager, and a bought chest is opened at once. The list is built anew
 * from the current project for each use, so prices, purchases and information agree on what a card
 * stands for.
 */
#include "scenes/shop/shop_chests.h"

#include <algorithm>

#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_chest.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/widgets/label.h"
#include "scenes/shop/shop_views.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "shop/offers/triggered_offers.h"

namespace sr::scenes {

std::vector<const MSoftOffer*> ShopChests::Offers(const MProject& project) {
    std::vector<const MSoftOffer*> offers;
    for (const auto& offer : project.Soft) offers.push_back(offer.get());
    // The partition must be stable, or offers would lose the document's order within their part:
    // chest A, energy B, chest C becomes B, A, C.
    std::stable_partition(offers.begin(), offers.end(),
                          [](const MSoftOffer* offer) { return offer->Type != OfferType::Chest; });
    return offers;
}

// Gives null without a project or for an index outside the list, and the callers then do nothing.
const MSoftOffer* ShopChests::At(int index) {
    const MProject* project = GameModel::Project.get();
    if (!project || index < 0) return nullptr;
    const auto offers = Offers(*project);
    return static_cast<std::size_t>(index) < offers.size() ? offers[static_cast<std::size_t>(index)] : nullptr;
}

void ShopChests::OnCreate() {
    GameModel::Check(*this, [this] { ShowPrices(); });
}

void ShopChests::ShowPrices() {
    const MProject* project = GameModel::Project.get();
    if (!project) return;
    const auto offers = Offers(*project);
    // A card without an offer of its own keeps its text rather than reading past the list.
    for (std::size_t i = 0; i < _price.size() && i < offers.size(); ++i) {
        if (Label* price = _price[i].TryGet()) price->SetText(UtilFormating::GetMoneyString(offers[i]->Price));
    }
}

void ShopChests::BuyChest(int index) {
    const MSoftOffer* offer = At(index);
    if (!offer) return;
    // The id and chest are copied because the answer comes later, when the offer's record may have
    // been replaced.
    const std::string id = offer->Id;
    const std::string chest = offer->TypeId;
    // The subscription is shared with its own callback, which can so end it on the first answer.
    auto wait = std::make_shared<Subscription>();
    *wait = LoginManagerUtil::AddToDisconnect(
        GameManager::BuySoft(*offer).Subscribe(*this, [wait, id, chest](const bool& bought) {
            wait->Dispose();
            if (!bought) {
                Log::Info("Failed purchase soft chest: {}", id);
                TriggeredOffers::ActivateNoMoneyInShop();
                return;
            }
            Log::Info("Successful purchase soft chest: {}", id);
            GameManager::OpenChest(chest);
        }));
}

void ShopChests::OpenInfo(int index) {
    const MSoftOffer* offer = At(index);
    ChestInfoController* info = _infoController.TryGet();
    if (!info) info = ChestInfoController::Instance;
    if (offer && info) info->ShowWindow(offer->Id, offer->Chest());
}

}  // namespace sr::scenes
