/*
 * Checks that an effect component queues unlock animations on the slot machine page only when two
 * inputs have both arrived: the stored preferences and a profile whose subscription the
 * configuration knows. Each test feeds these inputs through shared statics, runs frames so the
 * component can react, and reads back which interface elements sit in the slot machine queue.
 * Because the queue, the profile and the preferences are static, the fixture resets them around
 * each test.
 */
#include "meta/chests/chest_items_effect.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "net/storage_handler.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "ui/ui_navigation.h"

namespace sr {
namespace {

// A subscription that raises the shield limit but not the fuel tank, and one that raises both.
Json Document() {
    return {{"project",
             {{"subscriptions",
               {{{"id", "vip.shield"}, {"shield", 1}}, {{"id", "vip.both"}, {"shield", 1}, {"fuel", 1}}}}}}};
}

class ChestItemsEffectTest : public testing::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameModel::LoadModel(Document()));
        // A null document stands for preferences that have not come yet. The first test depends on
        // starting from this state, and the value would otherwise carry over from an earlier test.
        Corvex::StorageHandler::Prefs.Set(nullptr);
        GameManager::RxData.Set(nullptr);
        GameManager::Data = nullptr;
        UINavigation::SlotMachineQueue().Clear();
        UINavigation::Current = UINavigation::Page::SlotMachine;
        Node& root = LiveRoot("Canvas");
        // Queued() finds these elements by the same names and the same category, so the two lists
        // must stay in step; a name absent here would simply read as not queued.
        for (const char* name : {"MoneyToHUD", "FuelLimitUnlock", "ShieldLimitUnlock"}) {
            auto& element = root.AddChild(name).Add<UIElement>();
            element.name = name;
            element.category = "Animation";
        }
        // Added last, so that the elements and the current page are already in place when its
        // first frames run.
        root.AddChild("Effect").Add<ChestItemsEffect>();
        Frames();
    }
    void TearDown() override {
        EngineTest::TearDown();
        UINavigation::SlotMachineQueue().Clear();
        GameManager::Data = nullptr;
        GameManager::RxData.Set(nullptr);
    }
    // The profile takes the wire route, serialized and parsed again, as the session's type is
    // built from bytes here. An empty subscription leaves the field unset instead of sending an
    // empty id.
    static void Profile(const std::string& subscription, std::int64_t money = 0) {
        sailrace::GameProfile proto;
        proto.set_money(money);
        if (!subscription.empty()) proto.mutable_subscription()->set_id(subscription);
        auto profile = std::make_shared<Velmora::Protocol::GameProfile>(
            Velmora::Protocol::GameProfile::Parse(proto.SerializeAsString()));
        // Data is set before RxData, so a handler woken by RxData that reads Data finds the same
        // profile.
        GameManager::Data = profile;
        GameManager::RxData.Set(profile);
    }
    // Names come back in the order of this list, not of the queue, so the comparisons prove which
    // animations are queued but not the order in which they play.
    static std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (const char* name : {"MoneyToHUD", "FuelLimitUnlock", "ShieldLimitUnlock"}) {
            UIElement* element = UIElements::Current().First(name, "Animation");
            if (element && UINavigation::SlotMachineQueue().Contains(*element)) names.push_back(name);
        }
        return names;
    }
};

TEST_F(ChestItemsEffectTest, QueuesTheSubscriptionsAnimationsOnceTheStoredPrefsHaveCome) {
    Profile("vip.shield");
    Frames();
    EXPECT_TRUE(Queued().empty()) << "nothing before the stored preferences";
    Corvex::StorageHandler::Prefs.Set(std::make_shared<Json>(Json::object()));
    Frames();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"MoneyToHUD", "ShieldLimitUnlock"}))
        << "no race runs, so the fuel tank is left out";
    ASSERT_TRUE(ChestItemsEffect::Instance);
    EXPECT_TRUE(ChestItemsEffect::Instance->Vip());

    UINavigation::SlotMachineQueue().Clear();  // they have played
    Profile("vip.shield", 500);
    Frames();
    EXPECT_TRUE(Queued().empty()) << "once a run, not again at the next game state";
}

TEST_F(ChestItemsEffectTest, WaitsForTheFirstProfileWithASubscription) {
    Corvex::StorageHandler::Prefs.Set(std::make_shared<Json>(Json::object()));
    Profile("");
    Frames();
    EXPECT_TRUE(Queued().empty());
    Profile("no.such.record");
    Frames();
    EXPECT_TRUE(Queued().empty()) << "a subscription the configuration lacks queues nothing";
    Profile("vip.shield");
    Frames();
    // The two are the money and shield animations. Neither the profile without a subscription nor
    // the unknown one may use up the single run.
    EXPECT_EQ(Queued().size(), 2u);
}

}  // namespace
}  // namespace sr
