/*
 * Buys the ad-funded offers as a signed-in guest, with the local server deciding what is paid.
 * Each purchase has two results that arrive separately: the answer of the request, and a later
 * change of GameManager's money. The test waits for both before it goes on, because the next check
 * depends on the updated state. An analytics recorder in the Services slot adds up what the
 * purchases report.
 */
#include <gtest/gtest.h>

#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "login_fixture.h"
#include "platform/http.h"
#include "platform/services/product_analytics.h"
#include "ship/ship_manager.h"

namespace sr::testing {
namespace {

/// Keeps the counters that the product analytics add up.
struct CounterRecorder final : ProductAnalytics {
    std::map<std::string, std::int64_t> counters;
    void Init(const std::string&) override {}
    [[nodiscard]] bool Initialised() const override { return true; }
    void SetLogging(bool) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&, const Json&) override {}
    void SetUserProperty(const std::string&, const Json&) override {}
    void UnsetUserProperty(const std::string&) override {}
    // A name seen for the first time starts at 0 through the map's operator[], so no counter has
    // to be set up.
    void AddUserProperty(const std::string& name, std::int64_t amount) override { counters[name] += amount; }
    void Revenue(const RevenueEvent&) override {}
};

class LimitedOfferTest : public SessionLoginTest {
protected:
    void SetUp() override {
        SessionLoginTest::SetUp();
        Services::productAnalytics = &_analytics;
    }
    void TearDown() override {
        // The base goes first here, so whatever still reports while it tears down finds the
        // recorder in its slot.
        SessionLoginTest::TearDown();
        Services::productAnalytics = nullptr;
    }
    /// The answer of one request, once it has come.
    std::optional<bool> Answer(Observable<bool> request) {
        std::optional<bool> answer;
        request.Subscribe(_scope, [&](bool ok) { answer = ok; });
        // An ASSERT cannot be used in a function that returns a value, so a missing answer is
        // recorded as a failure and returned empty. An empty optional equals neither true nor
        // false, so the caller's comparison fails as well.
        if (!Until([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
        return answer;
    }
    CounterRecorder _analytics;
};

TEST_F(LimitedOfferTest, TheServerPaysEachLimitedOfferUntilItsLimitAndTheProfileThenWithdrawsIt) {
    const auto model = Http::GetBlocking("http://127.0.0.1:" + std::to_string(_server->Ports().http) + "/model", {},
                                         std::chrono::seconds(5));
    ASSERT_TRUE(model.Ok()) << model.error;
    // Loaded from the same server that will pay, so the amounts expected below are the ones it
    // works with.
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(model.body)));
    BuildFirstScene();
    // The fixture's scene has no ShipManager, and the wait after the sign-in needs its Data.
    engine.Scenes().front()->Find("Managers")->Add<ShipManager>();
    LoginManager::Login();
    ASSERT_TRUE(Until([&] { return Shown("FirstLogin"); }));
    login->SignInGuest();
    ASSERT_TRUE(Until([&] { return Settled() && ShipManager::Data; }));

    // The ad-funded coins: half the cheapest next piece, as the client shows them and the server pays them.
    const auto* manager = engine.Scenes().front()->Find("Managers")->Get<GameManager>();
    ASSERT_NE(manager, nullptr);
    // Read before the purchase, so the payment is compared with the amount on offer at that
    // moment.
    const std::int64_t dynamic = GameManager::DynamicOfferMoney();
    ASSERT_GT(dynamic, 0);
    EXPECT_TRUE(manager->CheckDynamic());
    std::int64_t money = GameManager::Money.Get();
    EXPECT_EQ(Answer(GameManager::BuyDynamic()), true);
    ASSERT_TRUE(Until([&] { return GameManager::Money.Get() == money + dynamic; }));

    const MLimitedOffer& coins = *GameModel::Project->AdsMoneyOffer;
    ASSERT_GT(coins.LimitCount, 0);
    for (int taken = 1; taken <= coins.LimitCount; ++taken) {
        // Taken anew in each round, as every paid offer raises the balance that the next one
        // starts from.
        money = GameManager::Money.Get();
        EXPECT_TRUE(GameManager::CheckLimited(coins)) << taken;
        EXPECT_EQ(Answer(GameManager::BuyLimited(coins)), true) << taken;
        ASSERT_TRUE(Until([&] { return GameManager::Money.Get() == money + coins.Count; })) << taken;
    }
    // Polled, because the used-up mark comes with a profile and may arrive after the money did.
    // The energy offer below stays open, so the limit counts per offer.
    ASSERT_TRUE(Until([&] { return !GameManager::CheckLimited(coins); })) << "the profile lists it as used up";
    EXPECT_TRUE(GameManager::CheckLimited(*GameModel::Project->AdsEnergyOffer));
    money = GameManager::Money.Get();
    // Asks although CheckLimited already says no, to see the request itself refused and the money
    // unchanged.
    EXPECT_EQ(Answer(GameManager::BuyLimited(coins)), false) << "past the limit";
    EXPECT_EQ(Answer(GameManager::BuyLimited(MLimitedOffer(Json{{"id", "no.such.offer"}}))), false);
    EXPECT_EQ(GameManager::Money.Get(), money);
    // With a limit of 3 this is 5: three paid requests, the one past the limit and the one for an
    // unknown id. Refused requests count too, while the dynamic offer adds nothing here.
    EXPECT_EQ(_analytics.counters["ads_count"], coins.LimitCount + 2) << "each limited offer asked for counts";
}

}  // namespace
}  // namespace sr::testing
