/*
 * Follows a timed offer from its stored text, through the choice of a pack, to the life of its
 * window. The first tests call static functions with tables of values. The later ones build a
 * manager with one popup in a live scene, where Activate opens the window, the manual clock
 * carries it past its end, and Reload reads it back from the preferences. They check the component
 * and the stored text together, since the text is what a later run starts from.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "expect_log.h"
#include "platform/preferences.h"
#include "platform/services/product_analytics.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/services.h"
#include "shop/iap_button.h"
#include "shop/offers/timed_offer_state.h"
#include "shop/offers/triggered_offer.h"
#include "shop/offers/triggered_offers.h"

namespace sr {
namespace {

// A full hour in the ticks the offer state uses, so a time in a test can be compared with a stored
// one exactly.
std::int64_t At(int year, int month, int day, int hour) {
    return FromCivil(CivilTime{year, month, day, hour, 0, 0, 0});
}

TEST(TimedOfferStateTest, WritesExactTicksWithTheUtcFlagAndOnlyTheMembersThatAreSet) {
    TimedOfferState state;
    state.action = At(2026, 1, 1, 3);
    state.tag = "2_noenergy";
    // The number is the tick count with the UTC flag, 2 to the power of 62, added:
    // 639028332000000000 + 4611686018427387904. The restart time is not set and so is not written
    // at all.
    EXPECT_EQ(state.Encode(), R"({"action":5250714350427387904,"tag":"2_noenergy"})");
    // Reading takes the flag off again, or the decoded state would not equal the one that was
    // written.
    EXPECT_EQ(TimedOfferState::Decode(state.Encode()), state);
    EXPECT_EQ(TimedOfferState{}.Encode(), "") << "an empty state is an empty text, not {}";
    EXPECT_EQ(TimedOfferState::Decode(""), TimedOfferState{});
    const auto nullTag = TimedOfferState::Decode(R"({"restart":5250714350427387904,"tag":null})");
    ASSERT_TRUE(nullTag);
    EXPECT_EQ(nullTag->tag, "") << "a null tag reads as the empty text";
    EXPECT_EQ(nullTag->restart, At(2026, 1, 1, 3));
}

TEST(TimedOfferStateTest, CountsAStoredTextItCannotReadAsNoRecord) {
    // The texts fail in different ways: no JSON, an array in place of an object, a word and a
    // fraction where ticks belong, and a number as the tag. The result is no state at all, unlike
    // the empty text, which reads as a valid empty state.
    for (const char* text : {"not json", "[1,2]", R"({"action":"soon"})", R"({"restart":1.5})", R"({"tag":7})"}) {
        EXPECT_FALSE(TimedOfferState::Decode(text)) << text;
    }
}

TEST(TriggeredOfferTest, CleansTheTagIntoAnAnalyticsName) {
    // Only a trailing place mark such as _ship, _sailrace or _fire is dropped. Cutting at the last
    // underscore would not do: 2_noenergy has no mark and must stay whole, and cabin9 stays
    // because it belongs to the trigger.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1_cabdamaged_ship", "1_cabdamaged"},
        {"2_nofuel_sailrace", "2_nofuel"},
        {"3_nomoney_cabin9_fire", "3_nomoney_cabin9"},
        {"2_noenergy", "2_noenergy"},
    };
    for (const auto& [tag, clean] : cases) EXPECT_EQ(TriggeredOffer::CleanTag(tag), clean) << tag;
}

TEST(TriggeredOffersTest, PicksTheShipUpgradePackByRoomBandAndStars) {
    struct Case {
        int room;
        int stars;
        std::vector<int> packs;
    };
    // The rows sit on the edges. Stars 21 and 30 are inside, 20 and 31 outside. Rooms 3 and 5 give
    // pack 1, 6 and 8 give pack 2, 8 and 12 give pack 3, and 13 gives nothing. Where two packs
    // fit, their order is the order in which they are tried.
    const std::vector<Case> cases{
        {2, 25, {0}},    {3, 21, {1}}, {5, 30, {1}}, {6, 25, {2}},
        {8, 25, {2, 3}},  // room 8 reaches pack 3 only when pack 2 does not open
        {12, 25, {3}},   {2, 20, {}},  {2, 31, {}},  {13, 25, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriggeredOffers::ShipUpgradeBands(c.room, c.stars), c.packs) << c.room << " " << c.stars;
    }
}

TEST(TriggeredOffersTest, CountsStarsFromTheFirstLevelOnIncludingTheWall) {
    Protocol::Ship ship;
    for (int level : {0, 1, 2, -1}) ship.add_roomupgrades()->set_current(level);
    ship.mutable_wallupgrade()->set_current(1);
    // A level above 0 counts as level + 1 stars, while 0 and the negative level count as none. The
    // rooms give 0, 2, 3 and 0 and the wall gives 2, together 7.
    EXPECT_EQ(TriggeredOffers::ShipStars(ship), 0 + 2 + 3 + 0 + 2);
}

class PromoChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // r.30 would fit a need of 20 and has priority 9, so it would win if the group were
        // ignored.
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {"promos": [
            {"id": "q.20", "group": "Quests", "energyValue": 20, "priority": 9, "price": 0.99},
            {"id": "q.21", "group": "Quests", "energyValue": 21, "priority": 4, "price": 0.99},
            {"id": "q.30", "group": "Quests", "energyValue": 30, "priority": 6, "price": 1.99},
            {"id": "q.35", "group": "Quests", "energyValue": 35, "priority": 6, "price": 2.99},
            {"id": "q.40", "group": "Quests", "energyValue": 40, "priority": 9, "price": 2.99},
            {"id": "r.30", "group": "Race", "energyValue": 30, "priority": 9, "price": 2.99}]}})")));
        // The pointers are borrowed from the loaded model, which has to stay loaded while they are
        // used. Their order is kept, because it settles a tie in priority.
        for (const auto& promo : GameModel::Project->Promos) promos.push_back(promo.get());
    }
    // Turns a null result into "none", so that a failure prints a name in either case.
    std::string Choose(int need, std::map<std::string, std::int64_t> cooldown = {},
                       std::vector<std::string> bought = {}) const {
        const MPromo* chosen = PromoOffer::Choose(promos, "Quests", need, cooldown, bought);
        return chosen ? chosen->Id : "none";
    }
    std::vector<const MPromo*> promos;
};

TEST_F(PromoChoiceTest, OffersThePackStrictlyBetweenTheNeedAndTwiceItOfTheHighestPriority) {
    // Promos are kept highest price first, so q.35 comes before q.30 among the two of priority 6.
    EXPECT_EQ(Choose(20), "q.35") << "20 and 40 lie on the edges; 21 is of lower priority";
    // For a need of 20 the range is 21 to 39. That leaves q.35, q.30 and q.21, and the next lines
    // take them away one by one from the top.
    EXPECT_EQ(Choose(20, {{"q.35", 1}}), "q.30") << "a pack that is cooling stays out";
    EXPECT_EQ(Choose(20, {{"q.35", 1}}, {"q.30"}), "q.21") << "a pack bought for good stays out";
    // The range is now above 11 and below 22, so q.20 and q.21 both fit and priority 9 beats 4.
    EXPECT_EQ(Choose(11), "q.20");
    // Twice nothing is nothing, so no value lies strictly between the two limits.
    EXPECT_EQ(Choose(0), "none");
}

/// Keeps the events that reach product analytics.
struct RecordedAnalytics : ProductAnalytics {
    std::vector<std::string> events;
    void Init(const std::string&) override {}
    [[nodiscard]] bool Initialised() const override { return true; }
    void SetLogging(bool) override {}
    void SetUserId(const std::string&) override {}
    // Name and properties become one line of text, which lets a single comparison cover both.
    void LogEvent(const std::string& name, const Json& properties) override {
        events.push_back(name + " " + WriteJson(properties));
    }
    void SetUserProperty(const std::string&, const Json&) override {}
    void UnsetUserProperty(const std::string&) override {}
    void AddUserProperty(const std::string&, std::int64_t) override {}
    void Revenue(const RevenueEvent&) override {}
};

/// A manager with one offer popup under it, against a device store, a clock and a profile of the test's own.
class TriggeredOffersActivateTest : public testing::EngineTest {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("offers-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        Preferences::UseFolder(_folder);
        clock = Clock::UseManual(At(2026, 1, 1, 0));
        GameManager::Data = std::make_shared<Protocol::GameProfile>();
        GameManager::PurchaseArticles.Set({});
    }
    void TearDown() override {
        GameManager::Data = nullptr;
        // The click test points this at a local object that is gone by now, so it is cleared
        // before the base teardown runs.
        Services::productAnalytics = nullptr;
        Clock::SetSource(nullptr);
        testing::EngineTest::TearDown();
        std::filesystem::remove_all(_folder);
    }
    // The argument is the inside of the promos array as JSON text; an empty one gives a valid
    // model in which the offer has no record. The offer returned belongs to its node in the live
    // scene and must not be used after teardown.
    TriggeredOffer& Build(const std::string& promos) {
        if (!GameModel::LoadModel(Json::parse(R"({"project": {"promos": [)" + promos + "]}}"))) {
            // Throws because a fatal GoogleTest assertion can only be used in a function that
            // returns void, and this one returns the offer.
            throw std::runtime_error("the test's document does not load");
        }
        // Built switched off, so that the components start with their fields set, as in a scene.
        Node& manager = LiveRoot().AddChild("TriggeredOffers");
        manager.SetActive(false);
        Node& popup = manager.AddChild("NewPlayersPack");
        popup.Add<UIElement>().name = "NewPlayersPack";
        auto& button = popup.Add<IapButton>();
        button.Bind(popup.AddChild("BuyButton").Add<Button>(), nullptr);
        button._productId = TriggeredOffers::NewPlayersPackId;
        auto& offer = popup.Add<NewPlayersPack>();
        offer._iapButton = button;
        manager.Add<TriggeredOffers>();
        manager.SetActive(true);
        Frames();
        offer.Init();
        return offer;
    }
    std::shared_ptr<ManualTimeSource> clock;
    std::filesystem::path _folder;
};

TEST_F(TriggeredOffersActivateTest, AnOfferWithoutItsRecordLeavesTheTriggerToThePlainPopup) {
    // Declared before Build, so it is already in place when the missing record is reported.
    ExpectLoggedErrors expected({"offer not found: com.marlowind.offer.newplayers.0"});
    TriggeredOffer& offer = Build("");
    EXPECT_FALSE(TriggeredOffers::Activate(offer, "2_noenergy", true));
    EXPECT_FALSE(offer.IsActive());
}

TEST_F(TriggeredOffersActivateTest, OpensAWindowOnceThenCoolsDownAfterItEndsAndKeepsItAcrossALoad) {
    TriggeredOffer& offer = Build(R"({"id": "com.marlowind.offer.newplayers.0", "type": "Chest", "price": 1.99,
                                      "actionTime": 180, "restartTime": 60, "cooldown": 30})");
    ASSERT_TRUE(TriggeredOffers::Activate(TriggeredOffers::NewPlayersPackId, "2_noenergy", true));
    // The window is written to the device as soon as it opens. It starts at 00:00 and runs 180
    // minutes, so the stored end is 03:00.
    EXPECT_EQ(Preferences::Device().GetText(TriggeredOffers::NewPlayersPackId),
              R"({"action":5250714350427387904,"tag":"2_noenergy"})");
    clock->Advance(std::chrono::hours(1));
    EXPECT_TRUE(TriggeredOffers::Activate(offer, "3_nomoney", true)) << "an open window is only shown again";
    // The second trigger came at 01:00 with another tag; the first tag stays, because the window
    // is still the first one's.
    EXPECT_EQ(offer.Tag, "2_noenergy");

    // The clock now stands at exactly 03:00, the stored end, and the offer already counts as over.
    clock->Advance(std::chrono::hours(2));
    EXPECT_FALSE(offer.IsActive()) << "the window's end is not part of it";
    // Moves the offer from its ended window into the cool-down, so the refusal below comes from
    // cooling.
    offer.CheckAction();
    EXPECT_FALSE(offer.CanRestart());
    EXPECT_FALSE(TriggeredOffers::Activate(offer, "2_noenergy", true)) << "cooling";

    // It is now 04:01, one minute past the 60 minutes of restartTime counted from 03:00.
    clock->Advance(std::chrono::minutes(61));
    offer.Reload();
    EXPECT_FALSE(offer.Action());
    EXPECT_FALSE(offer.Restart()) << "a cool-down that ended while away is dropped at load";
    // Both times are gone from the stored text and only the tag is left, so the next trigger can
    // open a new window.
    EXPECT_EQ(Preferences::Device().GetText(TriggeredOffers::NewPlayersPackId), R"({"tag":"2_noenergy"})");
    EXPECT_TRUE(TriggeredOffers::Activate(offer, "2_noenergy", true));
}

TEST_F(TriggeredOffersActivateTest, APurchaseEndsTheWindowWithItsCooldownAndABoughtOfferNeverOpensAgain) {
    TriggeredOffer& offer = Build(R"({"id": "com.marlowind.offer.newplayers.0", "type": "Chest", "price": 1.99,
                                      "actionTime": 180, "restartTime": 60, "cooldown": -1})");
    ASSERT_TRUE(TriggeredOffers::Activate(offer, "2_noenergy", true));
    offer.Purchased();
    EXPECT_FALSE(offer.Action());
    EXPECT_FALSE(offer.Restart()) << "a unique offer keeps no cool-down";
    // With neither a window nor a cool-down left, nothing timed holds the offer back; the list of
    // bought articles alone must refuse it.
    GameManager::PurchaseArticles.Set({TriggeredOffers::NewPlayersPackId});
    EXPECT_FALSE(TriggeredOffers::Activate(offer, "2_noenergy", true));
}

TEST_F(TriggeredOffersActivateTest, AClickOnTheStoreButtonReportsThePopupAndTheTagWithoutItsPlaceMarks) {
    RecordedAnalytics analytics;
    // Set before Build, so the service is there when the offer and its button start.
    Services::productAnalytics = &analytics;
    TriggeredOffer& offer = Build(R"({"id": "com.marlowind.offer.newplayers.0", "type": "Chest", "price": 1.99,
                                      "actionTime": 180, "restartTime": 60})");
    Button& buy = *offer.GetNode().Find("BuyButton")->Get<Button>();
    // This click comes before any window was opened, so its event carries no Trigger_type. The one
    // after Activate carries the tag without _fire.
    buy.Click();
    ASSERT_TRUE(TriggeredOffers::Activate(offer, "3_nomoney_cabin9_fire", true));
    buy.Click();
    // ElementsAre fixes number and order as well: one event for each click, the untriggered one
    // first.
    EXPECT_THAT(
        analytics.events,
        ::testing::ElementsAre(
            R"(Offers_triggered {"buy_id":"com.marlowind.offer.newplayers.0","buy_value":9.0,"Offer_type":"NewPlayersPack"})",
            R"(Offers_triggered {"buy_id":"com.marlowind.offer.newplayers.0","buy_value":9.0,"Offer_type":"NewPlayersPack","Trigger_type":"3_nomoney_cabin9"})"));
}

}  // namespace
}  // namespace sr
