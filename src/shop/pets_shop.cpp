/*
 * Fills each pack of the pets shop from the chest of its store offer and rates its food price
 * against the first pack. When the configuration check calls back, the controller hands the first
 * item's button to each item present, and Init looks up the chest, writes the counts, refreshes
 * the purchase and then works out the percentage. That one button is the base for the whole row,
 * so the first pack is also compared with itself.
 */
#include "shop/pets_shop.h"

#include <cmath>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "shop/iap_button.h"

namespace sr {
namespace {

const MChest* ChestOf(const IapButton& button) {
    const MProject* project = GameModel::Project.get();
    const MShopOffer* offer = project ? project->ShopOffer(button._productId) : nullptr;
    return offer ? offer->Chest() : nullptr;
}

void ShowCount(const Ref<Label>& label, std::int64_t count, ItemType type) {
    Label* text = label.TryGet();
    if (!text) return;
    text->GetNode().SetActive(count != 0);
    if (count != 0) text->SetText(UtilFormating::GetMoneyString(count) + " " + MUtil::Name(type));
}

}  // namespace

std::optional<int> PetsShopItem::Difference(double price, std::int64_t food, double basePrice, std::int64_t baseFood) {
    // A count or price of 0 has no rate to compare: no percentage rather than an infinite one.
    if (food <= 0 || baseFood <= 0 || price <= 0 || basePrice <= 0) return std::nullopt;
    // The price as a percentage of what this much food would cost at the first pack's rate: 3.00
    // for 200 food against 2.00 for 100 gives 300 / 4 = 75, a difference of -25.
    const double rate = price * 100 / (basePrice / static_cast<double>(baseFood) * static_cast<double>(food));
    if (!(rate < 100)) return std::nullopt;
    return static_cast<int>(std::nearbyint(rate - 100));
}

void PetsShopItem::Init(IapButton& base) {
    if (!_button) return;
    const MChest* chest = ChestOf(*_button);
    if (!chest) return;
    const std::int64_t food = chest->Count(ItemType::Food);
    ShowCount(_food, food, ItemType::Food);
    ShowCount(_xp, chest->Count(ItemType::Xp), ItemType::Xp);
    IAPButtonExt::UpdatePurchase(*_button);
    Label* difference = _difference.TryGet();
    if (!difference) return;
    const MChest* baseChest = ChestOf(base);
    const auto percent = Difference(IAPButtonExt::Price(*_button), food, IAPButtonExt::Price(base),
                                    baseChest ? baseChest->Count(ItemType::Food) : 0);
    // The label's parent is switched, so whatever surrounds the number is shown or hidden with it.
    if (Node* parent = difference->GetNode().Parent()) parent->SetActive(percent.has_value());
    if (percent) difference->SetText(std::to_string(*percent) + "%");
}

void PetsShopController::OnCreate() {
    GameModel::Check(*this, [this] {
        // Without the first pack's button no pack is filled, since it is the base of each
        // comparison.
        if (shopItems.empty() || !shopItems.front() || !shopItems.front()->_button) return;
        IapButton& base = *shopItems.front()->_button;
        for (auto& item : shopItems) {
            if (item) item->Init(base);
        }
    });
}

}  // namespace sr
