/*
 * Tells the platform store which products exist and sends purchases that were never logged to the
 * game server again. `Init` registers the products from the configuration, and each completed join
 * schedules `Recover`, which works through `Unlogged` and resolves products with `Record`.
 * `PurchaseListener` separately reports failed purchases to the player and to analytics.
 */
#include "shop/store_purchases.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/ui/ui_element.h"
#include "platform/services/store.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "session/purchase_log.h"
#include "session/services.h"

namespace sr {
namespace {

// The join's own handlers go first; the log they re-send must be complete before it is compared with the store.
constexpr Seconds kAfterJoin{0};

// `Recover` is static and has no object to own its subscriptions, so they live in a scope that
// lasts for the whole run.
Scope& Recoveries() {
    static Scope scope;
    return scope;
}

StoreProductDefinition Definition(const MPurchase& record) {
    StoreProductDefinition out;
    out.id = record.Id;
    out.storeId = record.StoreSpecificId();
    // Going through two-decimal text drops binary rounding noise: a price stored as roughly 4.99
    // becomes exactly 4.99. Text that does not parse gives zero.
    out.price = Decimal::Parse(fmt::format("{:.2f}", record.Price)).value_or(Decimal{});
    return out;
}

}  // namespace

const MPurchase* StorePurchases::Record(const std::string& productId) {
    const MProject* project = GameModel::Project.get();
    if (!project) return nullptr;
    if (const MPurchase* offer = project->ShopOffer(productId)) return offer;
    if (const MPurchase* offer = project->Subscription(productId)) return offer;
    for (const auto& promo : project->Promos) {
        if (promo->Id == productId || promo->StoreSpecificId() == productId) return promo.get();
    }
    return nullptr;
}

std::vector<StorePurchase> StorePurchases::Unlogged() {
    std::vector<StorePurchase> out;
    if (!Services::store) return out;
    const auto logged = PurchaseLog::Read();
    for (const StorePurchase& purchase : Services::store->PendingPurchases()) {
        const bool known = std::any_of(logged.begin(), logged.end(), [&](const PurchaseLog::PurchaseLogItem& item) {
            // Compared by receipt, not by product, so two purchases of the same pack stay
            // distinct: with A and B pending and only A logged, B is returned.
            return item.Receipt == purchase.receipt;
        });
        if (!known) out.push_back(purchase);
    }
    return out;
}

void StorePurchases::Recover() {
    for (const StorePurchase& purchase : Unlogged()) {
        const MPurchase* record = Record(purchase.productId);
        if (!record) {
            Log::Warn("shop: the store holds a purchase of {}, which nothing sells", purchase.productId);
            // A purchase whose product is no longer configured is passed over, and the remaining
            // ones are still sent.
            continue;
        }
        Log::Info("shop: sending the unconfirmed purchase {} again", purchase.transactionId);
        // The `true` marks a recovery, where the shop's own purchases pass `false`. The answer is
        // ignored here; the shop page and offer controls listen to
        // `GameManager::OnPurchaseRecovered` instead.
        LoginManagerUtil::AddToDisconnect(
            GameManager::Buy(*record, purchase.receipt, true).Subscribe(Recoveries(), [](const bool&) {}));
    }
}

void StorePurchases::Init() {
    GameModel::Check([] {
        const MProject* project = GameModel::Project.get();
        if (!project || !Services::store) return;
        std::vector<StoreProductDefinition> products;
        // These are the same three lists that `Record` searches. A new kind of product has to be
        // added in both places, or its pending purchases could not be matched to a record.
        for (const auto& offer : project->Shop) products.push_back(Definition(*offer));
        for (const auto& offer : project->Subscriptions) products.push_back(Definition(*offer));
        for (const auto& offer : project->Promos) products.push_back(Definition(*offer));
        Services::store->Initialise(std::move(products));
    });
}

void StorePurchases::OnCompleteJoin() {
    After("Recover", kAfterJoin, [] { Recover(); });
}

void PurchaseListener::OnCreate() {
    if (!Services::store) return;
    Services::store->PurchaseFailed().Subscribe(*this, [](const std::string& productId,
                                                          const PurchaseFailure& failure) {
        Analyst::LogEvent("Purchase_failed", Json{{"reason", std::string(NameOf(failure))}, {"product_id", productId}});
        UIElements::Current().Show("Failed", "Shop");
    });
}

}  // namespace sr
