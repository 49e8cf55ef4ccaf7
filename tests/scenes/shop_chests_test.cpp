/*
 * Checks how ShopChests matches the soft offers of the game model to price labels by position: the
 * order of the offers, the prices written on the cards, and what happens to cards and indices
 * beyond the list.
 */
#include "scenes/shop/shop_chests.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"

namespace sr {
namespace {

class ShopChestsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The coins stand between the two chests, so the expected order differs from the
        // document's.
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {"soft": [
            {"id": "Shop.Chest.Wood", "type": "Chest", "typeId": "Chest.ShopChest.wood", "price": 5000},
            {"id": "Coins.Heap", "type": "Money", "count": 100, "price": 1200},
            {"id": "Shop.Chest.Gold", "type": "Chest", "typeId": "Chest.ShopChest.gold", "price": 60000}]}})")));
    }
};

TEST_F(ShopChestsTest, PricesTheCardsInTabOrderAndLeavesACardWithoutAnOfferAlone) {
    std::vector<std::string> order;
    for (const MSoftOffer* offer : scenes::ShopChests::Offers(*GameModel::Project)) order.push_back(offer->Id);
    EXPECT_EQ(order, (std::vector<std::string>{"Coins.Heap", "Shop.Chest.Wood", "Shop.Chest.Gold"}))
        << "what is no chest comes first, each part in the document's order";

    Node& tab = LiveRoot("Classic");
    // The tab stays inactive until its four labels are wired, so the component finds them when it
    // first becomes active.
    tab.SetActive(false);
    auto& chests = tab.Add<scenes::ShopChests>();
    std::vector<Label*> prices;
    for (int i = 0; i < 4; ++i) {
        prices.push_back(&tab.AddChild("Price" + std::to_string(i)).Add<Label>());
        // A marker that shows whether a label was written to at all.
        prices.back()->SetText("-");
        chests._price.emplace_back(*prices.back());
    }
    tab.SetActive(true);
    Frames();
    EXPECT_EQ(prices[0]->Text(), "1,200");
    // The third offer in tab order is the gold chest: 60000, written with a thousands separator.
    EXPECT_EQ(prices[2]->Text(), "60,000");
    EXPECT_EQ(prices[3]->Text(), "-") << "a fourth card has no offer to price";
    // A card past the list buys and shows nothing, and faults nothing.
    chests.BuyChest(3);
    chests.BuyChest(-1);
    chests.OpenInfo(7);
    Frames();
}

}  // namespace
}  // namespace sr
