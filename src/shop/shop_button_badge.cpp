/*
 * Counts the reasons to visit the shop, once at start and then on a repeating timer, and hides the
 * badge at zero.
 */
#include "shop/shop_button_badge.h"

#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"
#include "shop/shop_model.h"

namespace sr {
namespace {
constexpr Seconds kCheckPeriod{1};
}  // namespace

int ShopBtnNotification::Count(bool subscribed, bool dailyReady, bool sale, bool saleWatched) {
    return (subscribed && dailyReady ? 1 : 0) + (sale && !saleWatched ? 1 : 0);
}

void ShopBtnNotification::OnStart() {
    CheckShopButtonNotification();
    Every("Check", kCheckPeriod, kCheckPeriod, [this] { CheckShopButtonNotification(); });
}

void ShopBtnNotification::CheckShopButtonNotification() {
    // Without a shop model the sale counts as not yet watched.
    const bool watched = ShopModel::Instance && ShopModel::Instance->SaleOfferWatched;
    // An empty daily money time is what counts as ready, and it adds to the number only with a
    // subscription.
    const int count = Count(GameManager::Subscription() != nullptr, !GameManager::RxDailyMoneyTime.Get().has_value(),
                            GameManager::Sale.Get(), watched);
    if (Label* text = _text.TryGet()) text->SetText(std::to_string(count));
    if (Node* badge = _badge.TryGet()) badge->SetActive(count > 0);
}

}  // namespace sr
