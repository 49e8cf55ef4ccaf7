/*
 * Checks the small layout, animation and input widgets, mostly by what they leave on a node after
 * some frames. A typical test puts a widget beside the parts it works on, runs frames so that it
 * can start, and then lets time pass, shows or closes a window, or feeds pointer events. Widgets
 * tied to a window have to follow it both when it shows and when it goes. Time moves in whole
 * frames, so checks on a moving value leave a small margin. The anchor presets and the rules at
 * the end are called directly and need no frames.
 */
#include "ui/widgets/layout_widgets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/particles.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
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
    // Positions grow upwards, so going from 100 to 130 is a swipe up, and 30 is long enough to
    // count.
    swipes.Detect({100, 100}, {100, 130});
    // 15 across and 10 up is too short and reports nothing, which is why four calls leave three
    // entries.
    swipes.Detect({100, 100}, {115, 110});
    swipes.Detect({100, 100}, {50, 150});
    swipes.Detect({100, 100}, {100, 60});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].Direction, Direction::Up);
    EXPECT_EQ(heard[0].StartPosition, Vec2(100, 130)) << "the start is the release point";
    EXPECT_EQ(heard[1].Direction, Direction::Left) << "equal distances count as sideways";
    EXPECT_EQ(heard[2].Direction, Direction::Down);
}

TEST_F(WidgetsTest, SwipesAreHeardOnlyWhileTheirElementShows) {
    UIElement& window = Popup("Pets");
    auto& swipes = window.GetNode().AddChild("Stage").Add<SwipeDetector>();
    // This ties the detector to the window. The detector in the test above has no canvas and
    // reports without one.
    swipes._canvas = &window;
    std::vector<Direction> heard;
    Scope scope;
    swipes.OnSwipe.Subscribe(scope, [&heard](const SwipeDetector::SwipeData& d) { heard.push_back(d.Direction); });
    // Plays one whole gesture, with a frame after each event so that press, move and release are
    // handled one at a time.
    const auto swipe = [this](Vec2 from, Vec2 to) {
        for (auto [kind, at] : {std::pair{PointerEvent::Kind::Down, from}, std::pair{PointerEvent::Kind::Move, to},
                                std::pair{PointerEvent::Kind::Up, to}}) {
            engine.GetInput().Feed(PointerEvent{kind, 0, at, 0});
            Frames();
        }
    };
    swipe({600, 900}, {200, 900});
    EXPECT_TRUE(heard.empty()) << "the window is hidden";
    window.Show();
    Run(Seconds{0.2});
    swipe({600, 900}, {200, 900});
    swipe({200, 900}, {600, 900});
    // 10 across and 5 up is too short, so this adds no third direction.
    swipe({200, 900}, {210, 905});
    EXPECT_EQ(heard, (std::vector<Direction>{Direction::Left, Direction::Right}));
    Close(window);
    swipe({600, 900}, {200, 900});
    EXPECT_EQ(heard.size(), 2u) << "the window has gone";
}

TEST_F(WidgetsTest, APulseSwellsToItsTopOnceAndSettles) {
    Node& badge = root.AddChild("Badge");
    auto& pulse = badge.Add<PlayAnimation>();
    Frames();
    pulse.Play();
    float top = 1;
    for (int i = 0; i < 30; ++i) {
        Frames();
        top = std::max(top, badge.Scale().x);
    }
    // The peak may fall between two frames. The highest sample can therefore lie slightly below
    // 1.2, but it must not pass it.
    EXPECT_GE(top, 1.19f);
    EXPECT_LE(top, 1.2f);
    // The last sampled step may rest a hair above 1. The check after one more second compares with
    // this very value, so any further movement left in the pulse would show.
    const float rest = badge.Scale().x;
    EXPECT_LE(rest, 1.01f);
    EXPECT_GE(rest, 1.0f);
    Run(Seconds{1});
    EXPECT_EQ(badge.Scale().x, rest) << "a pulse plays once";
}

TEST_F(WidgetsTest, AFrameAnimationRestsOnItsLastSpriteWhenNotLooping) {
    Node& node = root.AddChild("Frames");
    node.Add<Image>();
    auto& frames = node.Add<SpriteAnimation>();
    frames._loop = false;
    frames._framesPerSec = 10;
    // Three sprites at 10 a second take 0.3 s, so the run of 1 s goes well past the end.
    frames._sprites = {std::make_shared<Sprite>(), std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    Frames();
    Run(Seconds{1});
    EXPECT_EQ(node.Get<Image>()->sprite, frames._sprites[2]);
    // After the end the frame number is back at 0 while the image keeps the last sprite, so the
    // number does not tell which sprite is on show.
    EXPECT_EQ(frames.CurrentFrame(), 0);

    auto& empty = root.AddChild("Empty").Add<SpriteAnimation>();
    Frames();
    // This node has neither sprites nor an Image, and stepping on must still do nothing worse than
    // return.
    EXPECT_NO_THROW(empty.NextSprite());
}

TEST_F(WidgetsTest, ParticlesPlayWithTheirElementAndGoWhenItHasGone) {
    UIElement& element = Popup("Sparkles");
    Node& burst = element.GetNode().AddChild("Burst");
    auto& particles = burst.Add<ParticleSystem>();
    // Automatic play is off and the node is switched off below, so a burst that plays after Show
    // was started by the visibility check and by nothing else.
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
    // The width alone decides. 700 is over 500, so this node takes both limits, 500 by 80, and the
    // given position.
    EXPECT_EQ(wide.Size(), Vec2(500, 80));
    EXPECT_EQ(wide.AnchoredPosition(), Vec2(10, 20));
    // The height of 100 is over the limit of 80 but stays, because the width of 400 is within its
    // own limit.
    EXPECT_EQ(narrow.Size(), Vec2(400, 100));
}

TEST_F(WidgetsTest, ARepeatedTriggerFiresOncePerPeriodFromOnePeriodAfterTheStart) {
    Node& node = root.AddChild("Shiny");
    auto& animator = node.Add<Animator>();
    animator.AddState("Idle", Clip{1, true, {}, {}});
    // The clip lasts 0.5 s and does not loop, so each shine is over long before the next trigger 2
    // s later.
    animator.AddState("Shine", Clip{0.5f, false, {}, {}});
    animator.AddTransition({"Idle", "Shine", "Shine", {}, true, false});
    // The way back has no trigger: the animator returns to Idle by itself when the clip has
    // played, and is then ready for the next trigger.
    animator.AddTransition({"Shine", "Idle", {}, {}, true, true});
    auto& repeat = node.Add<RepeatAnim>();
    repeat._nameTrigger = "Shine";
    repeat._delayTime = Seconds{2};
    int shines = 0;
    Scope scope;
    // Counts the ends of the state, not its starts. The comparison adds 1 for Shine and 0 for
    // Idle.
    animator.stateEnded.Subscribe(scope, [&shines](const std::string& state) { shines += state == "Shine"; });
    Frames();
    Run(Seconds{1.9});
    EXPECT_TRUE(animator.IsInState("Idle")) << "nothing before the first period";
    Run(Seconds{0.2});
    EXPECT_TRUE(animator.IsInState("Shine"));
    // 1.9 + 0.2 + 4.5 makes 6.6 s in all. The third shine runs from 6 to 6.5 s, so it has just
    // ended and is counted.
    Run(Seconds{4.5});
    EXPECT_EQ(shines, 3) << "at 2, 4 and 6 s";
}

TEST_F(WidgetsTest, TouchesOnClearPixelsPassToWhatLiesBelow) {
    // A picture whose right half is nearly clear, over a plain panel. Like an atlas page, its pixels go to the card
    // and are not kept.
    constexpr int kSide = 64;
    PixelImage pixels{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)};
    for (int y = 0; y < kSide; ++y) {
        // A pixel has four bytes with the alpha last, hence the + 3. An alpha of 60 out of 255 is
        // about 0.24.
        for (int x = kSide / 2; x < kSide; ++x) pixels.rgba[static_cast<std::size_t>(y * kSide + x) * 4 + 3] = 60;
    }
    auto sprite = std::make_shared<Sprite>();
    // The texture starts without pixels and with a loader that does nothing; Fill then hands them
    // over, as if they had arrived later.
    sprite->texture = Texture::Waiting("half", kSide, kSide, [](bool) {});
    sprite->texture->Fill(pixels);
    sprite->pixels = {0, 0, kSide, kSide};
    // The root is stretched over its whole parent, so that the nodes placed at its lower left
    // corner line up with the points tested below.
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    const auto place = [this](const std::string& name) -> Node& {
        Node& node = root.AddChild(name);
        node.SetAnchors({0, 0});
        node.SetPivot({0, 0});
        node.SetSize({400, 400});
        return node;
    };
    Node& panel = place("Panel");
    panel.Add<Image>();
    // Added after the panel and of the same size, the picture lies on top and would take each
    // touch if its pixels did not matter.
    Node& picture = place("Picture");
    picture.Add<Image>().sprite = sprite;
    picture.Add<ImageAlphaThreshold>();
    Frames();
    // The picture spreads 64 pixels over 400 units. x = 100 falls on column 16, which is opaque,
    // and x = 300 on column 48, which is nearly clear, so that touch goes on to the panel.
    EXPECT_EQ(engine.GetInput().HitTest({100, 200}), &picture);
    EXPECT_EQ(engine.GetInput().HitTest({300, 200}), &panel);
}

TEST_F(WidgetsTest, AnchorAndPivotPresetsPlaceTheRectangleByName) {
    using R = RectTransformExtensions;
    struct AnchorCase {
        R::AnchorPresets preset;
        Vec2 min, max;
    };
    for (const AnchorCase& c : {AnchorCase{R::AnchorPresets::TopLeft, {0, 1}, {0, 1}},
                                AnchorCase{R::AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
                                AnchorCase{R::AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
                                AnchorCase{R::AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
                                AnchorCase{R::AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
                                AnchorCase{R::AnchorPresets::StretchAll, {0, 0}, {1, 1}},
                                AnchorCase{R::AnchorPresets::BottomStretch, {0.2f, 0.3f}, {0.4f, 0.6f}},
                                AnchorCase{static_cast<R::AnchorPresets>(42), {0.2f, 0.3f}, {0.4f, 0.6f}}}) {
        Node& node = root.AddChild("Rect");
        // Starting from uncommon anchors shows which presets leave them alone: BottomStretch and
        // the unknown value 42 must still have these numbers afterwards. The offset of 7 and -9 is
        // applied in either case.
        node.SetAnchors({0.2f, 0.3f}, {0.4f, 0.6f});
        R::SetAnchor(node, c.preset, 7, -9);
        EXPECT_EQ(node.AnchorMin(), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(node.AnchorMax(), c.max) << static_cast<int>(c.preset);
        EXPECT_EQ(node.AnchoredPosition(), Vec2(7, -9));
    }
    struct PivotCase {
        R::PivotPresets preset;
        Vec2 pivot;
    };
    for (const PivotCase& c :
         {PivotCase{R::PivotPresets::TopLeft, {0, 1}}, PivotCase{R::PivotPresets::TopRight, {1, 1}},
          PivotCase{R::PivotPresets::MiddleCenter, {0.5f, 0.5f}}, PivotCase{R::PivotPresets::BottomCenter, {0.5f, 0}},
          PivotCase{R::PivotPresets::BottomRight, {1, 0}}}) {
        Node& node = root.AddChild("Rect");
        R::SetPivot(node, c.preset);
        EXPECT_EQ(node.Pivot(), c.pivot) << static_cast<int>(c.preset);
    }
}

TEST_F(WidgetsTest, AnUnavailableButtonTakesNoTapsAndItsWordLosesColourAndOutline) {
    Node& node = root.AddChild("Friends");
    auto& button = node.Add<Button>();
    auto& text = node.AddChild("Label").Add<Label>();
    // The widget has to keep the colour and the outline it replaces, since Set(true) must bring
    // back the white and the width of 7.
    text.color = Color::White();
    text.SetOutline({7, Color::Hex(0x1b2440)});
    auto& look = node.Add<Interactable>();
    look._disable = Color::Hex(0x3d4660);
    Frames();
    // Nothing tells the widget about its parts. It must reach the button on its own node and the
    // label on a child node.
    look.Set(false);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(text.color, Color::Hex(0x3d4660));
    EXPECT_EQ(text.Outline().width, 0);
    look.Set(true);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(text.color, Color::White());
    EXPECT_EQ(text.Outline().width, 7);
}

TEST(WidgetRules, FitScaleEventNamesAndIndexesOutsideTheList) {
    // 1000 / 1200 = 0.8333 shrinks what is too large; what already fits stays at 1 and is not
    // enlarged.
    EXPECT_NEAR(UIAspectRatio::FitScale(1200, 1000), 0.8333f, 1e-4);
    EXPECT_EQ(UIAspectRatio::FitScale(900, 1000), 1);
    Scope scope;
    AnimationEventReciever relay;
    relay.EventNames = {"Hit"};
    std::vector<std::string> heard;
    relay.OnAnimationEventReceived.Subscribe(scope, [&heard](const std::string& n) { heard.push_back(n); });
    relay.ReceiveAnimationEvent("Hit");
    // Names are compared with their case, so this one is not in the list and is not passed on.
    relay.ReceiveAnimationEvent("hit");
    EXPECT_EQ(heard, std::vector<std::string>{"Hit"});
    AnimationCallback callbacks;
    int called = 0;
    callbacks.Callback = {[&called] { ++called; }};
    callbacks.OnAnimationEnd();
    // The list holds one callback, so both 3 and -1 lie outside it and must do nothing. The single
    // call counted below comes from OnAnimationEnd.
    callbacks.PlayIndexedAnimation(3);
    callbacks.PlayIndexedAnimation(-1);
    EXPECT_EQ(called, 1);
}

}  // namespace

}  // namespace sr::testing
