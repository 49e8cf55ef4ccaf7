/*
 * Checks how the catalogue turns the project's configuration into the rows a shop page shows.
 * Family picks the packs of one kind, normal or sale, and Lots turns them into labelled lots, with
 * the price supplied by a function; chests and ships have builders of their own. The fixture loads
 * one small document for its tests, and the last test needs none.
 */
#include "shop/shop_catalog.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"

namespace sr {
namespace {

// Several records are here for their edge cases: the special ids are the sale twins, the first
// energy pack has a count of 0, Race.Chest.1 is not one of the shop's own chests, and Ship_ghost
// has an offer but no ship record.
const char* const kShop = R"({"project": {"shop": [
    {"id": "com.marlowind.soft.1", "type": "Money", "count": 1000, "price": 0.99},
    {"id": "com.marlowind.soft.2", "type": "Money", "count": 5500, "price": 4.99},
    {"id": "com.marlowind.soft.3", "type": "Money", "count": 12000, "price": 9.99},
    {"id": "com.marlowind.soft.special.1", "type": "Money", "count": 2000, "price": 0.99},
    {"id": "com.marlowind.soft.special.2", "type": "Money", "count": 11000, "price": 4.99},
    {"id": "com.marlowind.energy.1", "type": "Energy", "count": 0, "price": 0.99},
    {"id": "com.marlowind.energy.2", "type": "Energy", "count": 100, "price": 1.99},
    {"id": "com.marlowind.ship.swift", "type": "Ship", "typeId": "Ship_swift", "price": 4.99},
    {"id": "com.marlowind.ship.slow", "type": "Ship", "typeId": "Ship_slow", "price": 1.99},
    {"id": "com.marlowind.ship.ghost", "type": "Ship", "typeId": "Ship_ghost", "price": 9.99}],
  "soft": [
    {"id": "Shop.Chest.1", "price": 1000},
    {"id": "Race.Chest.1", "price": 300},
    {"id": "Shop.Chest.2", "price": 5000}],
  "ships": [
    {"id": "ship_default", "speed": 10, "engineUpgrade": {"id": "engine", "data": []}},
    {"id": "Ship_slow", "speed": 12, "engineUpgrade": {"id": "engine", "data": []}},
    {"id": "Ship_swift", "speed": 20, "engineUpgrade": {"id": "engine", "data": []}}]}})";

class ShopCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GameModel::LoadModel(Json::parse(kShop))); }
    static const MProject& Project() { return *GameModel::Project; }
    // Stands in for the store as the source of prices, by returning the price of the record.
    static double StorePrice(const MShopOffer& offer) { return offer.Price; }
};

TEST_F(ShopCatalogTest, LabelsEachPackByItsUnitPriceAgainstTheFirstAndTheLastAsBestValue) {
    const auto packs = ShopCatalog::Family(Project(), ShopCatalog::kSoftFamily, false);
    ASSERT_EQ(packs.size(), 3u) << "the sale twins stay out of the normal row";
    const auto lots = ShopCatalog::Lots(Project(), packs, false, StorePrice);
    struct Want {
        bool badge;
        std::optional<int> discount;
        bool profitable;
    };
    // The discount compares the price per coin with the first pack's 0.99 / 1000. For 4.99 / 5500
    // that is 8.4 % less and for 9.99 / 12000 it is 15.9 % less; the fraction is cut off and not
    // rounded, hence 8 and 15.
    const std::vector<Want> want{{false, std::nullopt, false}, {true, 8, false}, {true, 15, true}};
    for (std::size_t i = 0; i < lots.size(); ++i) {
        EXPECT_EQ(lots[i].showDiscount, want[i].badge) << i;
        EXPECT_EQ(lots[i].discount, want[i].discount) << i;
        EXPECT_EQ(lots[i].profitable, want[i].profitable) << i;
        EXPECT_EQ(lots[i].base, lots[i].offer) << "a normal pack is its own base";
    }
}

TEST_F(ShopCatalogTest, ShowsTheSaleTwinsAtTheFixedDiscountAgainstTheirNormalPacks) {
    const auto twins = ShopCatalog::Family(Project(), ShopCatalog::kSoftFamily, true);
    ASSERT_EQ(twins.size(), 2u);
    // The 50 is not worked out from the first pack as in the normal row. It agrees with the
    // records: a twin has the price of its normal pack and twice the count, 2000 for 1000 and
    // 11000 for 5500.
    for (const ShopLot& lot : ShopCatalog::Lots(Project(), twins, true, StorePrice)) {
        EXPECT_TRUE(lot.showDiscount);
        EXPECT_EQ(lot.discount, 50);
        EXPECT_EQ(lot.base->Id, ShopCatalog::BaseId(lot.offer->Id));
        EXPECT_EQ(lot.base->Count * 2, lot.offer->Count);
    }
}

TEST_F(ShopCatalogTest, GivesNoPercentageWhereThereIsNothingToCompareWith) {
    // A first pack with no count would divide by zero: no number, and none for the packs after it.
    const auto packs = ShopCatalog::Family(Project(), ShopCatalog::kEnergyFamily, false);
    for (const ShopLot& lot : ShopCatalog::Lots(Project(), packs, false, StorePrice)) {
        EXPECT_FALSE(lot.discount.has_value()) << lot.offer->Id;
    }
    // With every price at 0 the first pack's rate is 0 as well, which leaves nothing to divide by
    // although the counts are valid.
    const auto free = ShopCatalog::Lots(Project(), ShopCatalog::Family(Project(), ShopCatalog::kSoftFamily, false),
                                        false, [](const MShopOffer&) { return 0.0; });
    for (const ShopLot& lot : free) EXPECT_FALSE(lot.discount.has_value()) << lot.offer->Id;
}

TEST_F(ShopCatalogTest, NamesEachPackByWhatItGivesWithTheIconOfItsFamily) {
    const auto energy = ShopCatalog::Lots(Project(), ShopCatalog::Family(Project(), ShopCatalog::kEnergyFamily, false),
                                          false, StorePrice);
    ASSERT_EQ(energy.size(), 2u);
    // The unit goes through the same translation call as in the catalogue, so the check holds
    // whatever text that call yields.
    EXPECT_EQ(energy[1].name, "100 " + MUtil::Tr("Shop.Energy"));
    EXPECT_TRUE(energy[1].energyIcon);
    EXPECT_FALSE(energy[1].moneyIcon);
    // This pack has a count and a price of its own. It lacks a number because the first energy
    // pack, with a count of 0, has no rate to compare with.
    EXPECT_FALSE(energy[1].showDiscount) << "a badge without a number stays hidden";

    const auto twins =
        ShopCatalog::Lots(Project(), ShopCatalog::Family(Project(), ShopCatalog::kSoftFamily, true), true, StorePrice);
    ASSERT_FALSE(twins.empty());
    EXPECT_EQ(twins[1].name, "11,000") << "coins carry no unit";
    EXPECT_EQ(twins[1].oldPrice, "5,500") << "the struck-out amount is the normal pack's";
    EXPECT_TRUE(twins[1].moneyIcon);
    EXPECT_FALSE(twins[1].energyIcon);
}

TEST_F(ShopCatalogTest, ListsEveryChestOnlyInASaleAndOffersCoinsWhenTheChestCostsMore) {
    // Outside a sale Race.Chest.1 is left out, which makes two; in a sale it joins them, which
    // makes three.
    EXPECT_EQ(ShopCatalog::Tabs(Project(), false).chests.size(), 2u) << "only the shop's own chests";
    const auto chests = ShopCatalog::ChestLots(ShopCatalog::Tabs(Project(), true).chests);
    ASSERT_EQ(chests.size(), 3u);
    for (const ChestLot& chest : chests) {
        // Positions count from 1 and indexes from 0, so chests[1] is at position 2 and leads to
        // chest2. The last position is the one marked profitable.
        EXPECT_EQ(chest.shortfallPack, ShopCatalog::ChestPackId(chest.position)) << chest.offer->Id;
        EXPECT_EQ(chest.profitable, chest.position == 3) << chest.offer->Id;
    }
    EXPECT_EQ(chests[2].price, "5,000");
    EXPECT_EQ(chests[1].shortfallPack, "com.marlowind.offer.soft.chest2");
    // The limit is inclusive: 4999 is one coin short, while exactly 5000 is enough.
    EXPECT_FALSE(ShopCatalog::Affordable(4999, *chests[2].offer));
    EXPECT_TRUE(ShopCatalog::Affordable(5000, *chests[2].offer));
}

TEST_F(ShopCatalogTest, OffersOnlyShipsFasterThanTheOwnOrTheDefaultWithoutOne) {
    struct Case {
        const char* own;
        std::vector<bool> shown;  // swift, slow, ghost
    };
    // Speeds are compared strictly. Without a ship the default's 10 is the measure, and both 12
    // and 20 beat it; against Ship_slow only 20 does; against Ship_swift 20 is not above 20. The
    // ghost has no speed to compare and stays hidden in all three cases.
    for (const Case& c : {Case{nullptr, {true, true, false}}, Case{"Ship_slow", {true, false, false}},
                          Case{"Ship_swift", {false, false, false}}}) {
        const auto ships = ShopCatalog::ShipLots(Project(), c.own ? Project().Ship(c.own) : nullptr);
        ASSERT_EQ(ships.size(), 3u);
        for (std::size_t i = 0; i < ships.size(); ++i) {
            EXPECT_EQ(ships[i].shown, c.shown[i]) << (c.own ? c.own : "none") << " against " << ships[i].offer->Id;
            EXPECT_EQ(ships[i].profitable, i == 2);
        }
    }
    // The offer keeps its place in the list with a null ship, so code that reads the lots must
    // check the pointer before using it.
    EXPECT_EQ(ShopCatalog::ShipLots(Project(), nullptr)[2].ship, nullptr) << "a ship the configuration lacks";
}

// The suite is not named after the fixture, because GoogleTest does not let TEST and TEST_F share
// a suite. These helpers take no project and work on the number or the id alone.
TEST(ShopCatalog, WritesPricesWithCommasAndNamesThePackOfEachChest) {
    // Commas are set every three digits from the right, and the minus sign does not count as a
    // digit: 999 gets none and -5000 becomes -5,000.
    for (const auto& [amount, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-5000, "-5,000"}}) {
        EXPECT_EQ(ShopCatalog::FormatPrice(amount), text);
    }
    EXPECT_EQ(ShopCatalog::ChestPackId(2), "com.marlowind.offer.soft.chest2");
    // The part "special." is dropped from the id as text; kShop has no such pack, and none is
    // needed.
    EXPECT_EQ(ShopCatalog::BaseId("com.marlowind.energy.special.3"), "com.marlowind.energy.3");
}

}  // namespace
}  // namespace sr
