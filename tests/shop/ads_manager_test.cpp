/*
 * Puts the rewarded-video manager and the energy-video button through their rules against a fake
 * video service. A showing is asked for through Watch, which subscribes for the answer, raises the
 * service events handed to it, runs frames and returns what came back. The button test uses no
 * video events: it sets the static state of several managers and asks the button what it decides.
 * Because that state and the service pointer are static, they are put back at the end.
 */
#include "shop/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "platform/services/rewarded_video.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "shop/ads_offers.h"
#include "shop/offers/triggered_offers.h"
#include "slot/raids/event_controller.h"

namespace sr {
namespace {

/// A video service whose events the test raises, in any order a real one might.
class FakeVideo final : public RewardedVideo {
public:
    void ValidateIntegration() override {}
    void Start(const std::string&) override {}
    [[nodiscard]] bool IsAvailable() const override { return available; }
    void Show() override { ++shown; }
    void SetPaused(bool) override {}
    void Reward() { _rewarded.Raise(); }
    void Close() { _closed.Raise(); }
    bool available = true;
    int shown = 0;
};

class AdsManagerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // Set before the manager is added and its first frames run, so the manager starts with
        // this service in place.
        AdsManager::Service = &video;
        LiveRoot().Add<AdsManager>();
        Frames();
    }
    void TearDown() override {
        // The pointer leads to a member of this fixture, so it must be cleared before the fixture
        // is destroyed.
        AdsManager::Service = nullptr;
        testing::EngineTest::TearDown();
    }
    // Returns no value when the manager never answered. A missing answer therefore fails a
    // comparison with true as well as one with false, and cannot pass for an unpaid showing.
    std::optional<bool> Watch(const std::function<void()>& service) {
        std::optional<bool> answer;
        AdsManager::ShowRewardedAd().Subscribe(owner, [&](const bool& rewarded) { answer = rewarded; });
        service();
        Frames();
        return answer;
    }
    FakeVideo video;
    Scope owner;
};

TEST_F(AdsManagerTest, PaysOnlyAShowingThatWasWatchedThrough) {
    EXPECT_EQ(Watch([&] {
                  video.Reward();
                  video.Close();
              }),
              true);
    EXPECT_EQ(Watch([&] { video.Close(); }), false) << "left early";
    // A reward that comes after its showing has closed belongs to no showing: the next one, left early, is unpaid.
    EXPECT_EQ(Watch([&] {
                  video.Close();
                  video.Reward();
              }),
              false);
    EXPECT_EQ(Watch([&] { video.Close(); }), false) << "the late reward is not carried over";
    EXPECT_FALSE(AdsManager::IsActive.Get());
    // Four calls of Watch, four showings: neither an early close nor a late reward keeps the next
    // video from being shown.
    EXPECT_EQ(video.shown, 4);
}

TEST_F(AdsManagerTest, AnswersAtOnceAndShowsNothingWithoutAVideo) {
    video.available = false;
    // The callback raises nothing, so the false comes from the manager itself and not from a close
    // event.
    EXPECT_EQ(Watch([] {}), false);
    EXPECT_EQ(video.shown, 0);
    EXPECT_FALSE(AdsManager::IsActive.Get());
}

TEST_F(AdsManagerTest, TheEnergyVideoButtonShowsBelowTwoEnergyAndNeverOverACutSceneAnEventCardOrTheShop) {
    // Built switched off, so that the components start with their fields set, as in a scene.
    Node& hud = LiveRoot().AddChild("Hud");
    hud.SetActive(false);
    Node& window = hud.AddChild("EnergyVideoWindow");
    auto& model = window.Add<ResourcesOfferByAdsModel>();
    model._root = window.Add<UIElement>();
    Node& slot = hud.AddChild("EnergyVideo");
    auto& offer = slot.Add<ResourceOfferByAdvertisement>();
    offer._button = slot.AddChild("Button");
    offer._window = model;
    Node& shopPage = hud.AddChild("Shop");
    auto& shop = shopPage.Add<UIElement>();
    shop.name = "Shop";
    shop.category = "Main";
    hud.SetActive(true);
    Frames();
    auto profile = std::make_shared<Protocol::GameProfile>();
    GameManager::Data = profile;
    ShipManager::Data = std::make_shared<Protocol::Ship>();
    // A loaded video with a fixed energy gift is held constant over the whole table, which leaves
    // the four inputs of a row to decide.
    AdsManager::Energy = 10;
    AdsManager::IsLoad.Set(true);
    struct Case {
        int energy;
        bool cutScene;
        bool eventCard;
        bool shopOpen;
        bool offered;
    };
    // The limit lies between energy 1 and 2. The three blocked rows use energy 0 or 1, which would
    // be offered otherwise, so the refusal is due to their one flag. The last row clears them all
    // and shows that no earlier block sticks.
    for (const Case& c : std::vector<Case>{{1, false, false, false, true},
                                           {2, false, false, false, false},
                                           {0, true, false, false, false},
                                           {1, false, true, false, false},
                                           {1, false, false, true, false},
                                           {0, false, false, false, true}}) {
        profile->SetEnergy(c.energy);
        if (c.shopOpen) {
            shop.Show(true);
        } else {
            shop.Hide(true);
        }
        // The flag is copied into the function, which stays installed after the row it came from.
        TriggeredOffers::InCutScene = [cut = c.cutScene] { return cut; };
        EventController::Blocked.Set(c.eventCard);
        // No frames run inside the loop, so the button has to be told to look at the new inputs.
        offer.SwitchOfferButton();
        EXPECT_EQ(offer.Offered(), c.offered)
            << c.energy << " " << c.cutScene << " " << c.eventCard << " " << c.shopOpen;
    }
    // These statics outlive the test, and a leftover function, flag or profile would reach the
    // next one in the same process.
    TriggeredOffers::InCutScene = nullptr;
    EventController::Blocked.Set(false);
    AdsManager::IsLoad.Set(false);
    AdsManager::Energy = 0;
    GameManager::Data = nullptr;
    ShipManager::Data = nullptr;
}

}  // namespace
}  // namespace sr
