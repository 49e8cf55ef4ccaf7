/*
 * Checks three shop decisions as plain static functions, without building a scene: the saving per
 * unit of food, the coin pack offered for a given cost, and the number on the shop button. Only
 * the coin pack test loads a model, because the packs are passed by id and their counts come from
 * the records.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "shop/no_money_offer.h"
#include "shop/pets_shop.h"
#include "shop/shop_button_badge.h"

namespace sr {
namespace {

TEST(PetsShopItemTest, ShowsTheSavingPerFoodAgainstTheFirstPackAndNoneWithoutARate) {
    struct Case {
        double price;
        std::int64_t food;
        double basePrice;
        std::int64_t baseFood;
        std::optional<int> difference;
    };
    // The result is the change in price per food, in whole per cent, and is given only when
    // negative. For 6.99 and 40 the rate is 0.17475 against 0.99 / 5 = 0.198, which is 11.7 % less
    // and gives -12.
    const std::vector<Case> cases{
        {2.99, 15, 0.99, 5, std::nullopt},  // a dearer rate shows nothing
        {6.99, 40, 0.99, 5, -12},
        {2.00, 10, 1.00, 5, std::nullopt},  // the same rate is no saving
        {0.90, 10, 1.00, 5, -55},
        {6.99, 0, 0.99, 5, std::nullopt},  // no food: no rate rather than an endless one
        {6.99, 40, 0.99, 0, std::nullopt},
        {6.99, 40, 0, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PetsShopItem::Difference(c.price, c.food, c.basePrice, c.baseFood), c.difference)
            << c.price << " for " << c.food;
    }
}

TEST(RoomLevelSoftOfferTest, SellsTheFirstPackThatCoversTheDearestUpgradeElseTheFirst) {
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {"shop": [
        {"id": "soft.1", "type": "Money", "count": 2000, "price": 0.99},
        {"id": "soft.2", "type": "Money", "count": 5000, "price": 1.99},
        {"id": "soft.3", "type": "Money", "count": 10000, "price": 3.99},
        {"id": "soft.5", "type": "Money", "count": 60000, "price": 9.99}]}})")));
    // The model has no soft.4. For 7500 the counts 2000 and 5000 fall short, and 10000 is the
    // first to cover it.
    const std::vector<std::string> packs{"soft.1", "soft.2", "soft.3", "soft.4", "soft.5"};
    EXPECT_EQ(RoomLevelSoftOffer::Choose(packs, 7500), "soft.3");
    EXPECT_EQ(RoomLevelSoftOffer::Choose(packs, 30000), "soft.5") << "a pack the shop does not sell is passed";
    EXPECT_EQ(RoomLevelSoftOffer::Choose(packs, 100000), "soft.1") << "above every pack: the first";
    EXPECT_EQ(RoomLevelSoftOffer::Choose(packs, 0), "soft.1") << "nothing left to build";
    EXPECT_EQ(RoomLevelSoftOffer::Choose({"soft.4", "soft.9"}, 100000), "") << "nothing sold, nothing chosen";
}

TEST(ShopBtnNotificationTest, CountsReadyDailyCoinsAndAnUnseenSale) {
    // The arguments read as subscription, coins ready, sale on, sale seen. Ready coins and an
    // unseen sale add one each.
    EXPECT_EQ(ShopBtnNotification::Count(true, true, true, false), 2);
    EXPECT_EQ(ShopBtnNotification::Count(true, false, true, true), 0) << "coins waiting, sale seen";
    EXPECT_EQ(ShopBtnNotification::Count(false, true, false, false), 0) << "ready coins need a subscription";
}

}  // namespace
}  // namespace sr
