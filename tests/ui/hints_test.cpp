#include <gtest/gtest.h>

#include "ui/hint_notifications.h"
#include "ui/hints_layer.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

class HintsTest : public UITest {
protected:
    Hint& MakeHint(Node& layer, const std::string& name) {
        Node& node = layer.AddChild(name);
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = "Hints";
        element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        return node.Add<Hint>();
    }
    bool Shown(Hint& hint) { return hint.GetNode().Get<UIElement>()->Visible(); }
};

TEST_F(HintsTest, HintsShowOneAtATimeAndTheLayerClearsWhenTheLastEnds) {
    Node& layerNode = root.AddChild("HintsLayer");
    Hint& first = MakeHint(layerNode, "Daily");
    Hint& second = MakeHint(layerNode, "Offer");
    auto& layer = layerNode.Add<HintsLayer>();
    Frames(2);
    first.Activate();
    second.Activate();
    first.Activate();
    EXPECT_EQ(layer.Queued(), 2u);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    first.Deactivate();
    Run(Seconds{0.2});
    EXPECT_TRUE(Shown(second));
    EXPECT_TRUE(HintsLayer::IsEnable.Get());
    second.Deactivate();
    Run(Seconds{0.2});
    EXPECT_FALSE(HintsLayer::IsEnable.Get());
}

TEST_F(HintsTest, TheRaceBadgeLightsTwoMinutesAfterLeavingTheRacePageOnlyWithAShipToAttack) {
    Node& badge = root.AddChild("RaceBadge");
    badge.SetActive(false);
    auto& badges = root.AddChild("Badges").Add<HintNotifications>();
    badges.sailraceNotification = &badge;
    bool attackable = true;
    HintNotifications::TryEnableRaceNotify = [&attackable] { return attackable; };
    Frames();
    badges.CheckSailraceNotification(UINavigation::Page::SlotMachine);
    Run(Seconds{119});
    EXPECT_FALSE(badge.ActiveSelf());
    Run(Seconds{2});
    EXPECT_TRUE(badge.ActiveSelf());
    badges.CheckSailraceNotification(UINavigation::Page::Sailrace);
    EXPECT_FALSE(badge.ActiveSelf());
    attackable = false;
    badges.CheckSailraceNotification(UINavigation::Page::Collections);
    Run(Seconds{121});
    EXPECT_FALSE(badge.ActiveSelf());
    HintNotifications::TryEnableRaceNotify = nullptr;
}

TEST(HintNotificationsCount, AddsOneForACouponAPetToActivateAndAPetToUpgrade) {
    EXPECT_EQ(HintNotifications::SlotMachineCount(false, false, false), 0);
    EXPECT_EQ(HintNotifications::SlotMachineCount(true, true, true), 3);
    EXPECT_EQ(HintNotifications::SlotMachineCount(false, true, false), 1);
}

}  // namespace

}  // namespace sr::testing
