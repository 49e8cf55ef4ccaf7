/*
 * Drives page switches and the popup queues tied to them, on a root that holds four page panels
 * and a UINavigation node. A test calls a page method or queues a popup, runs frames until the
 * fades are over, then reads the current page, the panels' visibility and the recorded game
 * events. Queued popups wait on boolean flags passed to AddBlocker, which the tests flip by hand.
 * The hooks and queues are static members of UINavigation, so they outlive a fixture and have to
 * be emptied again.
 */
#include "ui/ui_navigation.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/widgets/button.h"
#include "meta/chests/chest_manager.h"
#include "meta/chests/item_to_hud.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

using Page = UINavigation::Page;

class UINavigationTest : public UITest {
protected:
    // The panels need the category "Main", because Visible looks them up by name in it. The event
    // subscription comes last, after the navigation's first frames, so `events` starts with what a
    // test itself causes.
    UINavigationTest() {
        for (const char* page : {"SlotMachine", "Homeship", "Sailrace", "Collections"}) Popup(page, "Main");
        root.Find("SlotMachine")->Get<UIElement>()->Show(true);
        navigation = &root.AddChild("Navigation").Add<UINavigation>();
        Frames();
        UIElements::Current().gameEvent.Subscribe(scope, [this](const std::string& e) { events.push_back(e); });
    }
    // SpinRunning and the slot machine queue are static: left as they are, a test's lambda or its
    // queued popups would still be there in the next test.
    ~UINavigationTest() override {
        UINavigation::SpinRunning = nullptr;
        UINavigation::SlotMachineQueue().Clear();
    }
    bool Visible(const char* name) { return UIElements::Current().IsVisible(name, "Main"); }

    UINavigation* navigation = nullptr;
    std::vector<std::string> events;
    // Declared after `events`, so it is destroyed before the list that the event handler writes
    // to.
    Scope scope;
};

TEST_F(UINavigationTest, SwitchesShowOnePanelAndAnnounceTheOthersHidden) {
    navigation->HomeShipPage();
    // Gives the 0.1 s fades time to end before visibility is read.
    Run(Seconds{0.2});
    EXPECT_EQ(UINavigation::Current, Page::HomeShip);
    EXPECT_EQ(UINavigation::RxCurrent.Get(), Page::HomeShip);
    EXPECT_TRUE(Visible("Homeship"));
    EXPECT_FALSE(Visible("SlotMachine"));
    // The three other pages are announced as hidden first, and the new page's show event comes
    // last.
    EXPECT_EQ(events, (std::vector<std::string>{"HideSlotMachine", "HideSailrace", "HideCollections", "ShowHomeShip"}));

    events.clear();
    navigation->HomeShipPage();
    EXPECT_TRUE(events.empty()) << "a switch to the current page does nothing";

    UINavigation::SpinRunning = [] { return true; };
    navigation->CollectionsPage();
    EXPECT_EQ(UINavigation::Current, Page::HomeShip) << "no switch while a spin runs";
    UINavigation::SpinRunning = nullptr;
    navigation->SlotMachinePage();
    EXPECT_EQ(UINavigation::Current, Page::SlotMachine);
}

TEST_F(UINavigationTest, AQueuedPopupWaitsUntilEveryBlockerWasSeenFalse) {
    UIElement& offer = Popup("Offer", "Offers");
    UIElement& shop = Popup("Shop", "Main");
    Reactive<bool> chest{true};
    Reactive<bool> spin{false};
    UINavigation::AddBlocker(chest);
    UINavigation::AddBlocker(spin);
    UINavigation::ShowInSlotMachine("Offer", "Offers");
    UINavigation::ShowInSlotMachine("Offer", "Offers");
    UINavigation::ShowInSlotMachine(shop);
    // Spin was false when the offer was queued, so that wait is already over; chest, still true,
    // is what holds the offer back.
    EXPECT_FALSE(offer.Visible());
    spin.Set(true);
    chest.Set(false);
    EXPECT_TRUE(offer.Visible()) << "each flag need only have been false once";
    // A shown popup stays in the queue until it closes, so the 2 are Offer on screen and Shop
    // behind it.
    EXPECT_EQ(UINavigation::SlotMachineQueue().Count(), 2u) << "the same popup is queued once";
    // Shop's waits start when its turn comes, not when it was queued: spin was false back then,
    // yet it holds Shop now. Both flags are true as Offer closes, so each has to turn false before
    // Shop appears.
    chest.Set(true);
    Close(offer);
    EXPECT_FALSE(shop.Visible());
    chest.Set(false);
    EXPECT_FALSE(shop.Visible()) << "the running spin holds the next one";
    spin.Set(false);
    EXPECT_TRUE(shop.Visible());
    chest.Set(false);
}

// Covers both ways a wait can end: spin is false from the start, chest turns false later. The
// offer is still on screen when the counts are read, so a subscription kept until closing would be
// counted here.
TEST_F(UINavigationTest, AShownPopupListensToNoBlockerAnyMore) {
    UIElement& offer = Popup("Offer", "Offers");
    Reactive<bool> spin{false};
    Reactive<bool> chest{true};
    UINavigation::AddBlocker(spin);
    UINavigation::AddBlocker(chest);
    UINavigation::ShowInSlotMachine(offer);
    chest.Set(false);
    ASSERT_TRUE(offer.Visible());
    // Clear at once or cleared later, each flag's wait ends when it is seen false, not when the popup closes.
    EXPECT_EQ(spin.SubscriberCount(), 0u);
    EXPECT_EQ(chest.SubscriberCount(), 0u);
    EXPECT_EQ(UiBlockedSequence::Blocked.SubscriberCount(), 0u);
}

TEST_F(UINavigationTest, RaceButtonPopupsGoWhenThePlayerLeavesTheSlotPage) {
    UIElement& notice = Popup("Notice", "Sailrace");
    UINavigation::ShowInSailraceButton(notice);
    EXPECT_TRUE(notice.Visible());
    navigation->SailracePage();
    Run(Seconds{0.2});
    EXPECT_FALSE(notice.Visible());
    EXPECT_EQ(UINavigation::SailraceButtonQueue().Count(), 0u);
}

TEST_F(UINavigationTest, TheRacePageClosesThePlayerWindowBeforeCentringOnTheLeader) {
    std::vector<std::string> calls;
    UINavigation::HidePlayerInformation = [&calls] { calls.emplace_back("hide player"); };
    UINavigation::RaceCentreToLeader = [&calls] { calls.emplace_back("centre"); };
    UINavigation::RaceShow = [&calls] { calls.emplace_back("show race"); };
    navigation->SailracePage();
    // The race page is already current, so this second call must add nothing; otherwise `calls`
    // would hold more than three entries.
    navigation->SailracePage();
    // The hooks hold `calls` by reference and must be gone before it goes out of scope.
    UINavigation::HidePlayerInformation = nullptr;
    UINavigation::RaceCentreToLeader = nullptr;
    UINavigation::RaceShow = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"hide player", "centre", "show race"}));
}

TEST_F(UINavigationTest, APageBoundNodeLivesOnlyOnItsPageFromTheStart) {
    Node& sparkles = root.AddChild("Sparkles");
    // No page switch happens between this call and the check, so the node has to be compared with
    // the current page right away, not at the next switch.
    sparkles.Add<UIParticlePageCheck>().SetPage(Page::HomeShip);
    EXPECT_FALSE(sparkles.ActiveSelf()) << "built on the slot page";
    navigation->HomeShipPage();
    EXPECT_TRUE(sparkles.ActiveSelf());
    navigation->SlotMachinePage();
    EXPECT_FALSE(sparkles.ActiveSelf());
}

TEST_F(UINavigationTest, OnTheRacePagePetRewardsFlyToTheSlotButton) {
    Node& slotButton = root.AddChild("SlotMachineButton");
    slotButton.SetWorldPosition({-400, -900});
    slotButton.Add<Button>();
    slotButton.Add<BottomNavBarPageCheck>().page = Page::SlotMachine;
    Node& petButton = root.AddChild("PetButton");
    petButton.SetWorldPosition({300, 200});

    auto& chests = root.AddChild("Chests").Add<ChestManager>();
    std::vector<ItemToHUD*> flights;
    // Gives both reward kinds a flight of their own, without a delay; looping over pointers to the
    // two fields lets one body fill both.
    for (Ref<ItemToHUD>* slot : {&chests._expAnimation, &chests._foodAnimation}) {
        auto& flight = chests.GetNode().AddChild("Flight").Add<ItemToHUD>();
        flight._itemToHudAnimation = &flight.GetNode().AddChild("Picture");
        flight._delay = Seconds{0};
        *slot = &flight;
        flights.push_back(&flight);
    }
    Frames();
    // The slot page's pet button holds the flights while the slot page is up.
    chests.InitializeExpAnimation(petButton);
    chests.InitializeFoodAnimation(petButton);

    navigation->SailracePage();
    for (ItemToHUD* flight : flights) flight->StartFlyToHud();
    Run(Seconds{3});
    for (ItemToHUD* flight : flights) {
        // The buttons are about 1304 units apart (700 across, 1100 down), so a picture within 13
        // units of the slot button cannot have flown to the pet button it was set up with.
        EXPECT_LT(glm::length(flight->_itemToHudAnimation->WorldPosition() - slotButton.WorldPosition()), 13.0f);
    }
}

TEST(UINavigationFps, SetsNoRateForAFrameOfNoLength) {
    EXPECT_NO_THROW(UINavigation::LogFPS(0));
    EXPECT_NO_THROW(UINavigation::LogFPS(-1));
}

}  // namespace

}  // namespace sr::testing
