/*
 * Drives LocalStore and StoreButton through simulated purchases and checks what survives when the
 * store object is destroyed. A purchase opens a sheet, the test answers or dismisses it, and the
 * outcome reaches the subscribers only once Settle has run. A paid purchase then stays pending
 * until ConfirmPendingPurchase is called for its product. Ending a block that holds the store
 * stands for killing the game, and the next OpenStore shows what was saved, since the two
 * instances share no object.
 */
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "platform/local/local_store.h"
#include "services_fixture.h"

namespace sr {
namespace {

const char* const kPack = "com.example.soft.1";

class StoreTest : public ServicesTest {
protected:
    static std::unique_ptr<LocalStore> OpenStore() {
        auto store = std::make_unique<LocalStore>();
        store->Initialise({{kPack, "", *Decimal::Parse("4.99"), "USD"}, {"other", "", *Decimal::Parse("1"), "EUR"}});
        // The products are ready only after Settle, so a button built on the returned store can
        // show its price at once.
        Settle();
        return store;
    }
};

TEST_F(StoreTest, KeepsAPaidPurchasePendingAcrossRestartsUntilConfirmed) {
    std::string transaction;
    {
        auto store = OpenStore();
        StoreButton button(*store, kPack);
        EXPECT_EQ(button.PriceText(), "$4.99");
        std::vector<StorePurchase> completed;
        // The lambda writes to a local vector through a reference, so the count stays at zero
        // until Settle delivers the completion.
        button.PurchaseCompleted().Subscribe(_scope, [&](const StorePurchase& p) { completed.push_back(p); });
        button.Click();
        auto sheet = store->Sheets().Latest();
        ASSERT_TRUE(sheet);
        EXPECT_THAT(sheet->text, testing::HasSubstr("no money is taken"));
        ASSERT_TRUE(store->Sheets().AnswerByText(sheet->id, "Buy"));
        EXPECT_TRUE(completed.empty()) << "answered inside the sheet's answer";
        Settle();
        ASSERT_EQ(completed.size(), 1u);
        transaction = completed[0].transactionId;
        EXPECT_TRUE(LocalStore::VerifyReceipt(completed[0].receipt, StateFile::Key("store.key")));
        auto receipt = ParseJson(completed[0].receipt);
        ASSERT_TRUE(receipt.Ok());
        EXPECT_EQ((*receipt.root)["TransactionID"], transaction);
        // Payload is JSON text held inside the receipt's JSON, so it has to be parsed a second
        // time before its own keys can be looked up.
        auto payload = ParseJson((*receipt.root)["Payload"].get<std::string>());
        ASSERT_TRUE(payload.Ok());
        EXPECT_TRUE(payload.root->contains("Json") && payload.root->contains("Signature"));
        // Killed here, before the game server answered.
    }
    {
        auto store = OpenStore();
        auto pending = store->PendingPurchases();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].transactionId, transaction);
        // Confirming a product that has nothing pending leaves the other purchase alone, and the
        // repeated confirmation below finds nothing left and does no harm.
        store->ConfirmPendingPurchase("other");
        EXPECT_EQ(store->PendingPurchases().size(), 1u);
        store->ConfirmPendingPurchase(kPack);
        store->ConfirmPendingPurchase(kPack);
        EXPECT_TRUE(store->PendingPurchases().empty());
    }
    // A third store shows that the confirmation was saved too; otherwise the purchase would come
    // back after each restart.
    EXPECT_TRUE(OpenStore()->PendingPurchases().empty());
}

TEST_F(StoreTest, APurchaseConfirmedOnTheSheetSurvivesAKillBeforeItsAnswer) {
    {
        auto store = OpenStore();
        store->Purchase(kPack, nullptr, nullptr);
        // Settle is not called after the answer, so the purchase must already be saved when Answer
        // returns. Both callbacks are null, which leaves the pending list as the only trace of it.
        ASSERT_TRUE(store->Sheets().Answer(store->Sheets().Latest()->id, 0));
    }
    EXPECT_EQ(OpenStore()->PendingPurchases().size(), 1u);
}

TEST_F(StoreTest, ConfirmingSettlesOnlyTheOldestOfTwoPurchasesOfOneProduct) {
    auto store = OpenStore();
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        store->Purchase(
            kPack, [&](const StorePurchase& p) { ids.push_back(p.transactionId); }, nullptr);
        store->Sheets().Answer(store->Sheets().Latest()->id, 0);
        Settle();
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    // Both purchases carry the same product id, so one confirmation must take just one of them:
    // ids[0] goes and ids[1] stays pending.
    store->ConfirmPendingPurchase(kPack);
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    EXPECT_EQ(store->PendingPurchases()[0].transactionId, ids[1]);
}

TEST_F(StoreTest, ReportsEachFailureOnTheButtonAndStoreWideLater) {
    struct Case {
        const char* product;
        bool cancel;
        PurchaseFailure failure;
    };
    auto store = OpenStore();
    for (const Case& c : {Case{kPack, true, PurchaseFailure::UserCancelled},
                          Case{"unknown", false, PurchaseFailure::ProductUnavailable}}) {
        StoreButton button(*store, c.product);
        std::vector<PurchaseFailure> onButton, storeWide;
        button.PurchaseFailed().Subscribe(_scope,
                                          [&](const std::string&, PurchaseFailure f) { onButton.push_back(f); });
        store->PurchaseFailed().Subscribe(_scope,
                                          [&](const std::string&, PurchaseFailure f) { storeWide.push_back(f); });
        button.Click();
        // Only the cancelled case has a sheet to dismiss; the unknown product fails without any
        // answer from the player.
        if (c.cancel) store->Sheets().Dismiss(store->Sheets().Latest()->id);
        EXPECT_TRUE(onButton.empty());
        Settle();
        EXPECT_THAT(onButton, testing::ElementsAre(c.failure)) << c.product;
        EXPECT_THAT(storeWide, testing::ElementsAre(c.failure)) << c.product;
        // The store outlives this pass of the loop, and its subscription holds references to this
        // pass's vectors. Without ending it here, the second failure would be written into a
        // destroyed vector.
        _scope.EndAll();
    }
    EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(StoreTest, AButtonRereadsItsProductWhenEnabledAgain) {
    LocalStore store;
    StoreButton button(store, kPack);
    EXPECT_EQ(button.PriceText(), "");
    store.Initialise({{kPack, "", *Decimal::Parse("0.995"), "EUR"}});
    Settle();
    button.SetEnabled(false);
    button.SetEnabled(true);
    // 0.995 is shown with two decimals and rounds up to 1.00. The euro sign follows the amount
    // after a space, whereas the dollar sign stands before it.
    EXPECT_EQ(button.PriceText(), "1.00 \u20ac");
}

}  // namespace
}  // namespace sr
