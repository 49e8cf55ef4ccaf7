#include "shop/purchaser.h"

#include <algorithm>

namespace sr {

bool PurchaseContainer::Contains(const std::string& id) const {
    return std::find(bought.begin(), bought.end(), id) != bought.end();
}

ResultPurchase Purchaser::Buy(const PurchaseSpec& spec) {
    if (container.Contains(spec.id)) return ResultPurchase::Bought;
    if (spec.type != TypePurchase::Cash) return ResultPurchase::DontRequired;
    if (spec.cost < 0 || cash < spec.cost) {
        if (onBuy) onBuy(spec, ResultPurchase::Failed);
        return ResultPurchase::Failed;
    }
    cash -= spec.cost;
    container.bought.push_back(spec.id);
    if (onBuy) onBuy(spec, ResultPurchase::Succeded);
    if (onChange) onChange();
    return ResultPurchase::Succeded;
}

}  // namespace sr
