/*
 * Shows and hides popups and checks their visibility, their events and the registry that finds
 * them by name and category. The fixture notes each event in the journal, both the global ones and
 * those of each popup, so the tests compare the complete order. Visible changes as soon as Show or
 * Hide is called, while drawing and the finish events follow the animations. The last tests cover
 * hiding by itself and popups that are switched off while hidden.
 */
#include "engine/ui/ui_element.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/drawable.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::EngineTest;

class UIElementTest : public EngineTest {
protected:
    UIElementTest() : root(LiveRoot("Canvas")), watcher(engine.Kept().AddRoot("Watcher").Add<Component>()) {
        UIElements& elements = engine.GetUIElements();
        elements.playSound = [this](const std::string& sound) { journal.push_back("sound " + sound); };
        elements.showCalled.Subscribe(
            watcher, [this](const std::string& n, const std::string&) { journal.push_back("show called " + n); });
        // These two events are static and report every element, so the entries carry the element's
        // name. The watcher owns the subscriptions.
        UIElement::RxOnInAnimationsFinish.Subscribe(
            watcher, [this](UIElement* e) { journal.push_back("global in " + e->name); });
        UIElement::RxOnOutAnimationsFinish.Subscribe(
            watcher, [this](UIElement* e) { journal.push_back("global out " + e->name); });
    }

    // The popup moves in from 1200 below its place and fades out, so the two animations change
    // different properties. Only the end of the in-animation has a sound.
    UIElement& Popup(const std::string& name, Seconds length = 0.3s) {
        Node& node = root.AddChild(name);
        UIElement& e = node.Add<UIElement>();
        e.name = name;
        e.category = "Popups";
        e.inAnimations = {{UIAnimation::Kind::Move, {0, -1200}, 0, length, 0s, Ease::OutBack}};
        e.outAnimations = {{UIAnimation::Kind::Fade, {}, 0, length, 0s, Ease::Linear}};
        e.inFinishSound = "whoosh";
        // e is itself a reference, so the lambda refers to the component and stays valid after
        // this function returns.
        e.onInStart.Subscribe(watcher, [this, &e] { journal.push_back("in start " + e.name); });
        e.onInFinish.Subscribe(watcher, [this, &e] { journal.push_back("in finish " + e.name); });
        e.onOutStart.Subscribe(watcher, [this, &e] { journal.push_back("out start " + e.name); });
        e.onOutFinish.Subscribe(watcher, [this, &e] { journal.push_back("out finish " + e.name); });
        return e;
    }
    // No test adds a Canvas, so the element must bring its own; whether it is drawn is that
    // canvas's enabled state.
    static bool Drawn(UIElement& e) { return e.GetNode().Get<Canvas>()->Enabled(); }

    Node& root;
    Component& watcher;
};

TEST_F(UIElementTest, ShowAndHideFlipVisibilityAtOnceAndRaiseTheirMomentsInOrder) {
    UIElement& shop = Popup("Shop");
    EXPECT_FALSE(shop.Visible());
    EXPECT_FALSE(Drawn(shop)) << "elements start hidden";

    shop.Show();
    EXPECT_TRUE(shop.Visible());
    EXPECT_TRUE(Drawn(shop));
    EXPECT_THAT(journal, ElementsAre("show called Shop", "in start Shop"));
    // The offset applies inside Show, before any frame, so the popup never flashes at its final
    // place.
    EXPECT_NEAR(shop.GetNode().AnchoredPosition().y, -1200, 1) << "the in-animation starts from its offset";
    // 0.4 s covers the 0.3 s animation with some frames to spare.
    Run(0.4s);
    // At the end the sound comes first, then the element's own event, then the global one.
    EXPECT_THAT(journal,
                ElementsAre("show called Shop", "in start Shop", "sound whoosh", "in finish Shop", "global in Shop"));
    EXPECT_EQ(shop.GetNode().AnchoredPosition(), Vec2(0, 0));
    journal.clear();

    shop.Hide();
    EXPECT_FALSE(shop.Visible());
    EXPECT_TRUE(Drawn(shop)) << "drawn until the out-animation ends";
    Run(0.4s);
    EXPECT_FALSE(Drawn(shop));
    EXPECT_THAT(journal, ElementsAre("out start Shop", "out finish Shop", "global out Shop"));
}

TEST_F(UIElementTest, ShowingAVisibleOrHidingAHiddenElementOnlyAnnouncesTheShow) {
    UIElement& page = Popup("Page");
    // The popup is still hidden, so Hide does nothing and raises no event.
    page.Hide();
    EXPECT_TRUE(journal.empty());
    page.Show();
    Run(0.5s);
    journal.clear();
    page.Show();
    Run(0.5s);
    EXPECT_THAT(journal, ElementsAre("show called Page"));
}

TEST_F(UIElementTest, ShowDuringTheOutAnimationWinsAndHideThenShowInOneFrameEndsShown) {
    UIElement& tip = Popup("Tip");
    tip.Show(true);
    EXPECT_TRUE(journal.size() == 1) << "an instant show raises no animation event";
    tip.Hide();
    // Show cuts off the running fade, so neither "out finish" nor the global out event may appear
    // later and hide the popup again.
    tip.Show();
    Run(1s);
    EXPECT_TRUE(tip.Visible());
    EXPECT_TRUE(Drawn(tip));
    // The in-animation only moves the popup, so Show itself has to undo whatever the interrupted
    // fade did to the alpha.
    EXPECT_EQ(tip.GetNode().Alpha(), 1.0f);
    EXPECT_THAT(journal, ElementsAre("show called Tip", "out start Tip", "show called Tip", "in start Tip",
                                     "sound whoosh", "in finish Tip", "global in Tip"));
}

TEST_F(UIElementTest, ZeroLengthAnimationsStillRaiseTheirEventsAndAnInstantHideRaisesNone) {
    UIElement& flash = Popup("Flash", 0s);
    flash.Show();
    // One frame is enough for an animation of no length to start and finish.
    Frames();
    EXPECT_THAT(journal, ElementsAre("show called Flash", "in start Flash", "sound whoosh", "in finish Flash",
                                     "global in Flash"));
    journal.clear();
    flash.Hide(true);
    Frames();
    EXPECT_FALSE(Drawn(flash));
    EXPECT_TRUE(journal.empty());
}

TEST_F(UIElementTest, RegistryListsEveryElementOfANameInRegistrationOrderHiddenOnesIncluded) {
    UIElement& a = Popup("Hint");
    UIElement& b = Popup("Hint");
    Popup("Other");
    UIElements& elements = engine.GetUIElements();
    EXPECT_THAT(elements.Get("Hint", "Popups"), ElementsAre(&a, &b));
    EXPECT_EQ(elements.First("Hint", "Popups"), &a);
    EXPECT_FALSE(elements.IsVisible("Hint", "Popups"));
    // Show reaches every element with this name and category, whereas First gives only the one
    // registered earliest.
    elements.Show("Hint", "Popups");
    EXPECT_TRUE(a.Visible() && b.Visible());
    EXPECT_TRUE(elements.Get("Hint", "Elsewhere").empty());
    b.GetNode().Destroy();
    // Destruction takes effect during the frame, and the element then leaves the registry.
    Frames();
    EXPECT_THAT(elements.Get("Hint", "Popups"), ElementsAre(&a));
}

TEST_F(UIElementTest, AutoHideAndDisableWhenHidden) {
    UIElement& toast = Popup("Toast", 0.1s);
    toast.autoHide = 1s;
    toast.disableWhenHidden = true;
    toast.Show();
    Run(0.9s);
    EXPECT_TRUE(toast.Visible());
    // This reaches 1.4 s, enough for the one-second delay and the 0.1 s animations. The node is
    // switched off only after the out-animation has ended.
    Run(0.5s);
    EXPECT_FALSE(toast.Visible());
    EXPECT_FALSE(toast.GetNode().ActiveSelf());
    // Show switches the node back on by itself, so callers need not know that it was off.
    toast.Show();
    EXPECT_TRUE(toast.GetNode().ActiveSelf());
}

TEST_F(UIElementTest, HiddenSwitchedOffPopupIsRegisteredButItsContentWaitsForTheFirstShow) {
    struct Content : Component {
        bool* created;
        void OnCreate() override { *created = true; }
    };
    bool contentCreated = false;
    Scene& scene = engine.NewScene("Popups");
    Node& node = scene.AddRoot("Daily");
    UIElement& daily = node.Add<UIElement>();
    daily.name = "Daily";
    daily.category = "Popups";
    daily.disableWhenHidden = true;
    // The pointer can be set after Add because OnCreate does not run before the scene is active;
    // it has to be set by then, since OnCreate writes through it.
    node.AddChild("Body").Add<Content>().created = &contentCreated;
    scene.Activate();
    // The element registers although its node is switched off, otherwise the registry could never
    // show it for the first time.
    EXPECT_EQ(engine.GetUIElements().First("Daily", "Popups"), &daily);
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_FALSE(contentCreated);
    engine.GetUIElements().Show("Daily", "Popups");
    // The child was not created while its parent was off; the first Show switches the parent on
    // and creates it before returning.
    EXPECT_TRUE(contentCreated);
    EXPECT_TRUE(daily.Visible());
}

}  // namespace
}  // namespace sr
