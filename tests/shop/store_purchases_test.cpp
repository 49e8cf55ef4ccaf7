#include "shop/store_purchases.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "platform/preferences.h"
#include "session/purchase_log.h"
#include "session/services.h"
#include "shop/iap_button.h"

namespace sr {
namespace {

/// A store that keeps its pending purchases in memory, as the device's store keeps them on disk.
class FakeStore final : public Store {
public:
    void Initialise(std::vector<StoreProductDefinition>) override {}
    [[nodiscard]] const Reactive<bool>& Initialised() const override { return _ready; }
    [[nodiscard]] std::optional<StoreProduct> Product(std::string_view) const override { return std::nullopt; }
    void Purchase(const std::string&, Completed, Failed) override {}
    [[nodiscard]] std::vector<StorePurchase> PendingPurchases() const override { return pending; }
    void ConfirmPendingPurchase(std::string_view productId) override {
        std::erase_if(pending, [&](const StorePurchase& p) { return p.productId == productId; });
    }
    std::vector<StorePurchase> pending;

private:
    Reactive<bool> _ready{true};
};

class StorePurchasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("shop-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Preferences::UseFolder(_folder);
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(
            R"({"project": {"shop": [{"id": "com.marlowind.soft.1", "type": "Money", "count": 5000, "price": 0.99}],
                            "promos": [{"id": "com.marlowind.offer.newplayers.0", "type": "Chest", "price": 1.99}],
                            "subscriptions": [{"id": "com.marlowind.premium.0", "price": 4.99}]}})")));
        Services::store = &store;
    }
    void TearDown() override {
        Services::store = nullptr;
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path _folder;
    FakeStore store;
    const StorePurchase bought{"com.marlowind.soft.1", "LOCAL.1", R"({"TransactionID": "LOCAL.1", "Payload": "p"})"};
};

// Between the store's sheet and its confirmation a purchase is always in the store's pending list, the purchase
// log, or both. The log is sent again by the session at every join; what the store alone holds is sent here. The
// server credits a transaction once, so whichever sends it, it is paid once.
TEST_F(StorePurchasesTest, SendsAgainWhatOnlyTheStoreStillHoldsWhereverTheProcessEnded) {
    struct KillPoint {
        const char* where;
        bool storePending;
        bool logged;
        bool sentHere;
    };
    const KillPoint points[] = {
        {"after the sheet, before the game heard of it", true, false, true},
        {"after the log was written, before the request left", true, true, false},
        {"with the request unanswered", true, true, false},
        {"after the answer took it off the log, before the store's confirmation", true, false, true},
        {"after the confirmation", false, false, false},
    };
    for (const KillPoint& point : points) {
        store.pending = point.storePending ? std::vector{bought} : std::vector<StorePurchase>{};
        PurchaseLog::Items.clear();
        PurchaseLog::Store();
        if (point.logged) PurchaseLog::Log(bought.productId, bought.receipt);
        PurchaseLog::Load();  // what the next run finds

        const auto unlogged = StorePurchases::Unlogged();
        EXPECT_EQ(unlogged.size(), point.sentHere ? 1u : 0u) << point.where;
        const bool sentBySession = !PurchaseLog::Read().empty();
        EXPECT_EQ(sentBySession, point.logged) << point.where;
        EXPECT_FALSE(sentBySession && !unlogged.empty()) << point.where << ": sent twice in one join";
        EXPECT_EQ(sentBySession || !unlogged.empty(), point.storePending) << point.where;
    }
}

TEST_F(StorePurchasesTest, FindsTheRecordOfEveryKindOfProductTheStoreSells) {
    for (const char* id : {"com.marlowind.soft.1", "com.marlowind.offer.newplayers.0", "com.marlowind.premium.0"}) {
        ASSERT_NE(StorePurchases::Record(id), nullptr) << id;
        EXPECT_EQ(StorePurchases::Record(id)->Id, id);
    }
    EXPECT_EQ(StorePurchases::Record("com.marlowind.nothing"), nullptr);
}

TEST(IAPButtonExt, HearsARepeatOfTheSamePurchaseOnceButEveryOtherPurchase) {
    auto clock = Clock::UseManual();
    EXPECT_TRUE(IAPButtonExt::Accept("soft.1", "tx-1"));
    clock->Advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(IAPButtonExt::Accept("soft.1", "tx-1")) << "the store reported the same purchase twice";
    EXPECT_TRUE(IAPButtonExt::Accept("energy.1", "tx-2")) << "another button's purchase 0.4 s later is not lost";
    EXPECT_TRUE(IAPButtonExt::Accept("soft.1", "tx-3")) << "nor a second purchase of the same product";
    clock->Advance(std::chrono::milliseconds(1100));
    EXPECT_TRUE(IAPButtonExt::Accept("soft.1", "tx-3")) << "after the window a repeat is heard again";
}

/// A purchase button on a live node against the fake store.
class IapButtonListenersTest : public testing::EngineTest {
protected:
    void SetUp() override { Services::store = &store; }
    void TearDown() override {
        testing::EngineTest::TearDown();
        Services::store = nullptr;
    }
    FakeStore store;
};

// A shop lays its offers out again on every refresh and registers each button's listeners anew; the button must
// hold only the newest, or a long session piles up listeners that can never hear anything.
TEST_F(IapButtonListenersTest, KeepsOnlyTheNewestListenersWhenRegisteredAgain) {
    const std::size_t atStart = Subscription::LiveCount();
    Node& node = LiveRoot().AddChild("Buy");
    auto& button = node.Add<IapButton>();
    button.Bind(node.AddChild("BuyButton").Add<Button>(), nullptr);
    Frames();
    const std::size_t before = Subscription::LiveCount();
    int first = 0, last = 0, failures = 0;
    IAPButtonExt::RegisterOnPurchase(
        button, [&](const StorePurchase&) { ++first; }, [&](const std::string&, PurchaseFailure) { ++failures; });
    for (int i = 0; i < 5; ++i) IAPButtonExt::RegisterOnPurchase(button, [&](const StorePurchase&) { ++last; });
    EXPECT_EQ(Subscription::LiveCount(), before + 2) << "the newest completion listener and the failure one";

    button.Store().PurchaseCompleted().Raise(StorePurchase{"soft.1", "tx-listeners", "r"});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    button.Store().PurchaseFailed().Raise("soft.1", PurchaseFailure::UserCancelled);
    EXPECT_EQ(failures, 1) << "a registration without a failure listener keeps the one before";

    node.Destroy();
    Frames();
    EXPECT_EQ(Subscription::LiveCount(), atStart);
}

}  // namespace
}  // namespace sr
