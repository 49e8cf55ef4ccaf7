#include "ui/widgets/layout_widgets.h"

#include <gtest/gtest.h>

#include "engine/animation/particles.h"
#include "engine/widgets/image.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

using Direction = SwipeDetector::SwipeDirection;

class WidgetsTest : public UITest {};

TEST_F(WidgetsTest, SwipesGoTheWayOfTheLargerDistanceAndShortOnesAreNone) {
    auto& swipes = root.AddChild("Swipes").Add<SwipeDetector>();
    std::vector<SwipeDetector::SwipeData> heard;
    Scope scope;
    swipes.OnSwipe.Subscribe(scope, [&heard](const SwipeDetector::SwipeData& d) { heard.push_back(d); });
    swipes.Detect({100, 100}, {100, 130});
    swipes.Detect({100, 100}, {115, 110});
    swipes.Detect({100, 100}, {50, 150});
    swipes.Detect({100, 100}, {100, 60});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].Direction, Direction::Up);
    EXPECT_EQ(heard[0].StartPosition, Vec2(100, 130)) << "the start is the release point";
    EXPECT_EQ(heard[1].Direction, Direction::Left) << "equal distances count as sideways";
    EXPECT_EQ(heard[2].Direction, Direction::Down);
}

TEST_F(WidgetsTest, AFrameAnimationRestsOnItsLastSpriteWhenNotLooping) {
    Node& node = root.AddChild("Frames");
    node.Add<Image>();
    auto& frames = node.Add<SpriteAnimation>();
    frames._loop = false;
    frames._framesPerSec = 10;
    frames._sprites = {std::make_shared<Sprite>(), std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    Frames();
    Run(Seconds{1});
    EXPECT_EQ(node.Get<Image>()->sprite, frames._sprites[2]);
    EXPECT_EQ(frames.CurrentFrame(), 0);

    auto& empty = root.AddChild("Empty").Add<SpriteAnimation>();
    Frames();
    EXPECT_NO_THROW(empty.NextSprite());
}

TEST_F(WidgetsTest, ParticlesPlayWithTheirElementAndGoWhenItHasGone) {
    UIElement& element = Popup("Sparkles");
    Node& burst = element.GetNode().AddChild("Burst");
    auto& particles = burst.Add<ParticleSystem>();
    particles.playOnEnable = false;
    burst.SetActive(false);
    element.GetNode().Add<ParticleSystemVisibilityCheck>()._particles = {&particles};
    Frames();
    element.Show();
    Frames();
    EXPECT_TRUE(burst.ActiveSelf());
    EXPECT_TRUE(particles.IsPlaying());
    Close(element);
    EXPECT_FALSE(burst.ActiveSelf());
}

TEST_F(WidgetsTest, AWidthCapCentresAndSizesOnlyWhatGrewTooWide) {
    Node& wide = root.AddChild("Wide");
    Node& narrow = root.AddChild("Narrow");
    for (Node* node : {&wide, &narrow}) {
        auto& cap = node->Add<MaxSizeLimiter>();
        cap._maxWidth = 500;
        cap._maxHeight = 80;
        cap._position = {10, 20};
    }
    wide.SetSize({700, 100});
    narrow.SetSize({400, 100});
    Frames();
    EXPECT_EQ(wide.Size(), Vec2(500, 80));
    EXPECT_EQ(wide.AnchoredPosition(), Vec2(10, 20));
    EXPECT_EQ(narrow.Size(), Vec2(400, 100));
}

TEST(WidgetRules, FitScaleEventNamesAndIndexesOutsideTheList) {
    EXPECT_NEAR(UIAspectRatio::FitScale(1200, 1000), 0.8333f, 1e-4);
    EXPECT_EQ(UIAspectRatio::FitScale(900, 1000), 1);
    Scope scope;
    AnimationEventReciever relay;
    relay.EventNames = {"Hit"};
    std::vector<std::string> heard;
    relay.OnAnimationEventReceived.Subscribe(scope, [&heard](const std::string& n) { heard.push_back(n); });
    relay.ReceiveAnimationEvent("Hit");
    relay.ReceiveAnimationEvent("hit");
    EXPECT_EQ(heard, std::vector<std::string>{"Hit"});
    AnimationCallback callbacks;
    int called = 0;
    callbacks.Callback = {[&called] { ++called; }};
    callbacks.OnAnimationEnd();
    callbacks.PlayIndexedAnimation(3);
    callbacks.PlayIndexedAnimation(-1);
    EXPECT_EQ(called, 1);
}

}  // namespace

}  // namespace sr::testing
