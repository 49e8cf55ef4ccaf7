/*
 * Fills one upgrade card through UpdateCard and reads the result back from the grey values, active
 * flags and scale of its parts. MakeCard wires a card to a fresh set of nodes for the test that
 * calls it, and that test then fills the same card several times. So a fill must also undo what
 * the one before it left behind. The first test covers what a card shows for its price, coins and
 * flags, the second when the check animates, which depends on the previous fill as well as the
 * current one.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/ship/upgrade_cards_view.h"

namespace sr {
namespace {

class UpgradeCardTest : public testing::EngineTest {
protected:
    UpgradeCard& MakeCard() {
        Node& node = LiveRoot("Building1");
        auto image = [&node](const char* name) -> Image& { return node.AddChild(name).Add<Image>(); };
        auto& card = node.Add<UpgradeCard>();
        card._background = image("Background");
        card._gradeButton = node.Add<Button>();
        // Pushed in order, so a star's place in the vector is its rank; the checks on stars 2 and
        // 3 rely on that.
        for (int i = 0; i < UpgradeCard::kStars; ++i) card._upgradeStars.push_back(image("Star"));
        card._nextItemImage = image("NextItem");
        card._pricePlaque = node.AddChild("Price");
        card._priceText = card._pricePlaque->AddChild("PriceText").Add<Label>();
        card._priceIcon = image("Coin");
        card._completeCheck = node.AddChild("Complete");
        card._lock = node.AddChild("Lock");
        card._freeUpgradeText = node.AddChild("FreeUpgrades").Add<Label>();
        card._fixTape = node.AddChild("FixTape");
        card._border = node.AddChild("WallBorder");
        card._notif = node.AddChild("Notif");
        // Frames run only after every part is assigned, so the card never gets a frame half wired.
        Frames();
        return card;
    }
};

// In these rows a card is tappable whenever its price is above zero, even when it is too dear or
// locked. Coins equal to the price are enough, as in the repair row with 50 and 50.
TEST_F(UpgradeCardTest, SaysWhetherAnUpgradeCanBeBoughtRepairedIsLockedOrDone) {
    struct Case {
        const char* what;
        std::int64_t price, coins;
        bool damaged, engine, locked;
        int free;
        // expected
        bool grey, notif, check, price_shown, free_shown, tappable;
    };
    const Case cases[] = {
        {"affordable", 100, 150, false, false, false, 0, false, true, false, true, false, true},
        {"too dear", 100, 50, false, false, false, 0, true, false, false, true, false, true},
        {"repair", 50, 50, true, false, false, 0, false, true, false, true, false, true},
        {"free piece", 100, 0, false, false, false, 2, false, true, false, false, true, true},
        {"finished", 0, 0, false, false, false, 0, false, false, true, false, false, false},
        // Free upgrades never pay for the engine: its card shows the price and looks unaffordable.
        {"engine with free upgrades", 100, 0, false, true, false, 2, true, false, false, true, false, true},
        // A locked card shows neither price nor the check a finished piece left on it.
        {"locked", 0, 0, false, true, true, 0, false, false, false, false, false, false},
        {"locked, dear", 3000, 10, false, true, true, 0, true, false, false, false, false, true},
    };
    UpgradeCard& card = MakeCard();
    for (const Case& c : cases) {
        card.UpdateCard(2, 1, nullptr, c.price, c.coins, c.damaged, c.engine, c.locked, c.free);
        EXPECT_EQ(card._background->grey > 0, c.grey) << c.what;
        EXPECT_EQ(card._notif->ActiveSelf(), c.notif) << c.what;
        EXPECT_EQ(card._completeCheck->ActiveSelf(), c.check) << c.what;
        EXPECT_EQ(card._pricePlaque->ActiveSelf(), c.price_shown) << c.what;
        EXPECT_EQ(card._freeUpgradeText->GetNode().ActiveSelf(), c.free_shown) << c.what;
        EXPECT_EQ(card._gradeButton->Interactable(), c.tappable) << c.what;
        EXPECT_EQ(card._lock->ActiveSelf(), c.locked) << c.what;
        EXPECT_EQ(card._fixTape->ActiveSelf(), c.damaged) << c.what;
    }
    // Three upgrades light the stars up to index 2 and leave index 3 grey, so the two checks sit
    // on either side of the edge.
    card.UpdateCard(5, 3, nullptr, 10, 100, false, false, false, 0);
    EXPECT_TRUE(card._border->ActiveSelf());
    EXPECT_FALSE(card._upgradeStars[2]->grey > 0);
    EXPECT_TRUE(card._upgradeStars[3]->grey > 0);
}

TEST_F(UpgradeCardTest, TheCheckPopsInOnlyWhenItsOwnPieceIsFinishedNow) {
    UpgradeCard& card = MakeCard();
    Node& check = *card._completeCheck;
    // An unfinished fill of the same piece has to come first: the pop starts on the step from
    // price 100 to price 0 for index 1.
    card.UpdateCard(1, 4, nullptr, 100, 500, false, false, false, 0);
    card.UpdateCard(1, 5, nullptr, 0, 400, false, false, false, 0);
    EXPECT_LT(check.Scale().x, 1);
    Run(Seconds{0.5});
    EXPECT_FLOAT_EQ(check.Scale().x, 1);
    // Refilled as it stands, or filled for another piece that was finished long ago: no pop.
    for (int index : {1, 2}) {
        card.UpdateCard(index, 5, nullptr, 0, 400, false, false, false, 0);
        EXPECT_FLOAT_EQ(check.Scale().x, 1) << index;
    }
    // Unfinished then finished is not enough when the index changes from 3 to 4, since the earlier
    // fill belonged to another piece.
    card.UpdateCard(3, 1, nullptr, 100, 400, false, false, false, 0);
    card.UpdateCard(4, 5, nullptr, 0, 400, false, false, false, 0);
    EXPECT_FLOAT_EQ(check.Scale().x, 1);
}

}  // namespace
}  // namespace sr
