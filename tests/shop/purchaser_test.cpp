/*
 * Sends a series of articles through one purchaser and checks the result, the cash left and the
 * two callbacks after each. The rows build on one another: cash and the bought set carry over, and
 * the callback counts are running totals, so the order of the table matters.
 */
#include "shop/purchaser.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(PurchaserTest, BuysEachArticleOnceForCashAndLeavesOtherPaymentsAlone) {
    struct Case {
        PurchaseSpec article;
        ResultPurchase result;
        std::int64_t cashAfter;
        int buys;
        int changes;
    };
    Purchaser purchaser;
    purchaser.cash = 100;
    purchaser.container.bought = {"owned"};
    int buys = 0;
    int changes = 0;
    purchaser.onBuy = [&buys](const PurchaseSpec&, ResultPurchase) { ++buys; };
    purchaser.onChange = [&changes] { ++changes; };
    // An owned article or another kind of payment calls neither callback. A price above the cash
    // or below zero reports a failed buy without a change. The hat costs exactly the 100 at hand
    // and is sold; asked for again with 0 left, it is Bought and not Failed, so ownership is
    // checked before the cash.
    const std::vector<Case> cases{
        {{"owned", TypePurchase::Cash, 10}, ResultPurchase::Bought, 100, 0, 0},
        {{"video", TypePurchase::Video, 10}, ResultPurchase::DontRequired, 100, 0, 0},
        {{"store", TypePurchase::IAP, 10}, ResultPurchase::DontRequired, 100, 0, 0},
        {{"dear", TypePurchase::Cash, 101}, ResultPurchase::Failed, 100, 1, 0},
        {{"odd", TypePurchase::Cash, -5}, ResultPurchase::Failed, 100, 2, 0},
        {{"hat", TypePurchase::Cash, 100}, ResultPurchase::Succeded, 0, 3, 1},
        {{"hat", TypePurchase::Cash, 100}, ResultPurchase::Bought, 0, 3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(purchaser.Buy(c.article), c.result) << c.article.id;
        EXPECT_EQ(purchaser.cash, c.cashAfter) << c.article.id;
        EXPECT_EQ(buys, c.buys) << c.article.id;
        EXPECT_EQ(changes, c.changes) << c.article.id;
    }
    EXPECT_TRUE(purchaser.container.Contains("hat"));
}

}  // namespace
}  // namespace sr
