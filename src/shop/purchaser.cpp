/*
 * Settles a purchase against the held cash, refusing an article already bought and reporting cash
 * attempts through callbacks.
 */
#include "shop/purchaser.h"

#include <algorithm>

namespace sr {

bool PurchaseContainer::Contains(const std::string& id) const {
    return std::find(bought.begin(), bought.end(), id) != bought.end();
}

ResultPurchase Purchaser::Buy(const PurchaseSpec& article) {
    if (container.Contains(article.id)) return ResultPurchase::Bought;
    if (article.type != TypePurchase::Cash) return ResultPurchase::DontRequired;
    // A negative cost is refused because subtracting it would raise the cash.
    if (article.cost < 0 || cash < article.cost) {
        if (onBuy) onBuy(article, ResultPurchase::Failed);
        return ResultPurchase::Failed;
    }
    // Both changes come before the callbacks, so handlers read the new balance.
    cash -= article.cost;
    container.bought.push_back(article.id);
    if (onBuy) onBuy(article, ResultPurchase::Succeded);
    if (onChange) onChange();
    return ResultPurchase::Succeded;
}

}  // namespace sr
