/*
 * Checks that a purchase recovered from the purchase log closes the offer it belongs to and no
 * other. SetUp opens a promo and a VIP offer side by side and subscribes counters to their
 * completion. Recover then plays the whole path: an entry in the log, a join that makes the game
 * manager send it, and the server's answer. The test runs once for either kind of offer and
 * compares the bought window and popup with the ones that must stay open.
 */
#include <filesystem>
#include <ostream>

#include <gmock/gmock.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/purchase_log.h"
#include "shop/iap_button.h"
#include "shop/offers/subscription_offers.h"
#include "shop/offers/triggered_offer.h"
#include "shop/offers/triggered_offers.h"
#include "shop/shop_offer_control.h"

namespace sr {
namespace {

// The product ids tie the buttons to the records loaded in SetUp, so an id changed here must
// change in that document too.
constexpr const char* kPromo = "com.marlowind.offer.sailrace.0";
constexpr const char* kVip = SubscriptionTriggeredOffers::Premium2;

struct Case {
    const char* offer;
    bool subscription;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.offer;
}

/// A race promo and a VIP offer, each a popup with its store button, both open with their windows running, and
/// the game manager that sends the purchase log again at each join.
class PurchaseRecoveryTest : public testing::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Clearing the folder
        // first drops offer states and log entries left by an earlier process with the same id.
        _folder = std::filesystem::temp_directory_path() / ("recovery-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        Preferences::UseFolder(_folder);
        clock = Clock::UseManual(FromCivil(CivilTime{2026, 1, 1, 0, 0, 0, 0}));
        // The times are in minutes. The two values 60 and 30 differ on purpose in effect: the test
        // expects a cool-down of 30 after a purchase, so using restartTime in place of cooldown
        // would fail it.
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {
            "promos": [{"id": "com.marlowind.offer.sailrace.0", "type": "Money", "count": 100, "price": 1.99,
                        "actionTime": 180, "restartTime": 60, "cooldown": 30}],
            "subscriptions": [{"id": "com.marlowind.premium.2", "price": 4.99, "actionTime": 180,
                               "restartTime": 60, "period": 30}]}})")));
        Node& root = LiveRoot();
        root.AddChild("Managers").Add<GameManager>();
        GameManager::Data = std::make_shared<Protocol::GameProfile>();
        GameManager::PurchaseArticles.Set({});
        // Built switched off, so that the components start with their fields set, as in a scene.
        Node& offers = root.AddChild("TriggeredOffers");
        offers.SetActive(false);
        Node& promoNode = Popup(offers, "SailracePack", kPromo);
        promo = &promoNode.Add<TriggeredOffer>();
        promo->_iapButton = *promoNode.Get<IapButton>();
        promo->_control = *promoNode.Get<ShopOfferControl>();
        offers.Add<TriggeredOffers>();
        Node& vips = root.AddChild("SubscriptionTriggeredOffers");
        vips.SetActive(false);
        Node& vipNode = Popup(vips, "VipOffer2", kVip);
        vip = &vipNode.Add<SubscriptionTriggeredOffer>();
        vip->_iapButton = *vipNode.Get<IapButton>();
        vip->_control = *vipNode.Get<ShopOfferControl>();
        vip->_uiElement = *vipNode.Get<UIElement>();
        vips.Add<SubscriptionTriggeredOffers>();
        offers.SetActive(true);
        vips.SetActive(true);
        Corvex::Client::IsCompleteJoin.Set(true);  // the VIP offer takes its record at the join
        Run(Seconds{0.1});
        promo->Init();
        // After these calls both windows are running, which the test asserts before it recovers
        // anything.
        promo->Reset("2_nofuel_sailrace", true);
        vip->Reset("2_Premium_noshield");
        // Both controls count into one map under the id of their record, so a second completion,
        // or one on the wrong offer, becomes visible. The subscription is made after the windows
        // are open and counts nothing from the steps before.
        for (auto* control : {promo->_control.TryGet(), vip->_control.TryGet()}) {
            control->onComplete.Subscribe(_scope, [this, control] { ++completed[control->Model()->Id]; });
        }
        GameManager::OnSubscriptionBought.Subscribe(
            _scope, [this](const MSubscription* record) { subscribed.push_back(record->Id); });
        // Both popups are shown first, since finding one hidden later proves nothing unless it was
        // visible.
        promo->_uiElement->Show(true);
        vip->_uiElement->Show(true);
    }
    void TearDown() override {
        Corvex::Client::IsCompleteJoin.Set(false);
        GameManager::Data = nullptr;
        Clock::SetSource(nullptr);
        testing::EngineTest::TearDown();
        // Removed after the base teardown, so that anything written to the preferences until then
        // goes with it.
        std::filesystem::remove_all(_folder);
    }
    // Builds the parts both kinds of popup share and wires them: the element, the store button
    // with its product id, and the control that has the element as its root. The caller adds the
    // offer component itself, because its type differs, and fetches these parts from the node.
    static Node& Popup(Node& manager, const std::string& name, const std::string& productId) {
        Node& popup = manager.AddChild(name);
        auto& element = popup.Add<UIElement>();
        element.name = name;
        element.category = "Offers";
        auto& button = popup.Add<IapButton>();
        button.Bind(popup.AddChild("BuyButton").Add<Button>(), nullptr);
        button._productId = productId;
        auto& control = popup.Add<ShopOfferControl>();
        control._root = element;
        return popup;
    }
    /// The log holds the purchase, the next join sends it again and the server credits it.
    void Recover(const std::string& offer) {
        // The receipt is JSON text with a transaction id made from the offer's id, so the two
        // offers never share a transaction.
        PurchaseLog::Log(offer, WriteJson(Json{{"TransactionID", "T." + offer}, {"Payload", "p"}}));
        // The order matters: the join sends what the log holds at that moment, so the entry must
        // be there already, and the result then stands for the server's answer to that request.
        Corvex::Client::OnCompleteJoin.Raise();
        Corvex::Client::OnResult.Raise(Velmora::Protocol::Messages::Buy, 0, {{"id", offer}});
        // Gives the popup time to close before its visibility is checked.
        Run(Seconds{1});
    }

    std::shared_ptr<ManualTimeSource> clock;
    std::filesystem::path _folder;
    Scope _scope;
    TriggeredOffer* promo = nullptr;
    SubscriptionTriggeredOffer* vip = nullptr;
    std::map<std::string, int> completed;
    std::vector<std::string> subscribed;
};

TEST_P(PurchaseRecoveryTest, ARecoveredPurchaseEndsItsOwnOfferOnceAsABoughtOneAndLeavesTheOtherOpen) {
    const Case c = GetParam();
    ASSERT_TRUE(promo->IsActive() && vip->IsActive());
    Recover(c.offer);
    // The cast gives both branches the common base type; the two offer classes differ, and the
    // conditional needs one type for its result.
    TimedWindow& bought = c.subscription ? static_cast<TimedWindow&>(*vip) : *promo;
    TimedWindow& other = c.subscription ? static_cast<TimedWindow&>(*promo) : *vip;
    UIElement& boughtPopup = *(c.subscription ? vip->_uiElement : promo->_uiElement);
    UIElement& otherPopup = *(c.subscription ? promo->_uiElement : vip->_uiElement);
    EXPECT_FALSE(bought.Action()) << "its window is over";
    EXPECT_FALSE(boughtPopup.Visible());
    // ElementsAre demands exactly this one entry, so it also proves that the other offer did not
    // complete.
    EXPECT_THAT(completed, ::testing::ElementsAre(::testing::Pair(c.offer, 1)));
    EXPECT_THAT(subscribed, ::testing::SizeIs(c.subscription ? 1 : 0));
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(otherPopup.Visible());
    // The promo cools down by its record, as after a fresh purchase; the subscription keeps no window.
    if (c.subscription) {
        EXPECT_FALSE(bought.Restart());
    } else {
        EXPECT_EQ(bought.Restart(), Clock::UtcNow() + Ticks(std::chrono::minutes(30)).count());
    }
    // The answered purchase must be off the log, or the next join would send it again.
    EXPECT_TRUE(PurchaseLog::Read().empty());
}

// The names are spelled out because GoogleTest allows only letters, digits and underscores in
// them, and the product ids contain dots.
INSTANTIATE_TEST_SUITE_P(Kinds, PurchaseRecoveryTest, ::testing::Values(Case{kPromo, false}, Case{kVip, true}),
                         [](const auto& info) { return info.param.subscription ? "Subscription" : "Promo"; });

}  // namespace
}  // namespace sr
