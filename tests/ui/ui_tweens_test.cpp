/*
 * Checks the easing functions, the progress calculation and two widgets built on timed motion, a
 * fade and a run along a curve. The first two suites call static functions with plain numbers and
 * need no engine; the last one puts nodes on the live root and runs frames until the motion has
 * ended.
 */
#include "ui/widgets/ui_tweens.h"

#include <gtest/gtest.h>

#include "ui/widgets/bezier_animation_curve.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

using Type = TransitionHelper::TweenType;

TEST(TweenEasings, EndAtTheirTargetsAndTheNamedOnesOvershoot) {
    // The types 1 to 32 must each have a function that reaches its end value at time 1; the values
    // cast from int skip no gap in between.
    for (int type = 1; type <= 32; ++type) {
        const auto ease = TransitionHelper::GetTweenFunction(static_cast<Type>(type));
        ASSERT_NE(ease, nullptr) << type;
        EXPECT_NEAR(ease(0, 1, 1), 1, 1e-4) << type;
    }
    for (Type none : {Type::none, Type::AnimationCurve, static_cast<Type>(40)})
        EXPECT_EQ(TransitionHelper::GetTweenFunction(none), nullptr);
    // Type::none has no function, so the linear fallback answers: a quarter of the way from 0 to
    // 10 is 2.5.
    EXPECT_EQ(TransitionHelper::EaseOrLinear(Type::none)(0, 10, 0.25f), 2.5f);
    EXPECT_GT(TweenMethods::easeOutBack(0, 1, 0.7f), 1);
    EXPECT_GT(TweenMethods::spring(0, 1, 0.6f), 1);
}

TEST(TweenProgress, WaitsForTheDelayAndCompletesAtOnceWithoutDuration) {
    EXPECT_EQ(UITween::Progress(Seconds{0.3}, Seconds{0.5}, Seconds{1}), 0);
    // The arguments are elapsed time, delay and duration: (1 - 0.5) / 1 gives 0.5.
    EXPECT_FLOAT_EQ(UITween::Progress(Seconds{1}, Seconds{0.5}, Seconds{1}), 0.5f);
    EXPECT_EQ(UITween::Progress(Seconds{0.6}, Seconds{0.5}, Seconds{0}), 1) << "no NaN from a zero duration";
}

class TweenTest : public UITest {};

TEST_F(TweenTest, AFadeRunsFromZeroToOneAndSaysSoOnce) {
    Node& node = root.AddChild("Faded");
    auto& fade = node.Add<FadeUI>();
    int completed = 0;
    Scope scope;
    // Subscribed before the first frame, so no completion can be missed.
    fade.onCompeteIn.Subscribe(scope, [&completed] { ++completed; });
    Frames();
    EXPECT_LT(node.Alpha(), 0.2f);
    Run(Seconds{0.4});
    EXPECT_FLOAT_EQ(node.Alpha(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(fade.Running());
}

TEST_F(TweenTest, ABezierRunPassesThroughTheCurveAndEndsNearItsEnd) {
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 and y is 0.5 * 2.
    EXPECT_EQ(BezierAnimationCurve::Point({0, 0}, {1, 2}, {2, 0}, 0.5f), Vec2(1, 1));
    Node& start = root.AddChild("Start");
    Node& pull = root.AddChild("Pull");
    Node& end = root.AddChild("End");
    Node& boat = root.AddChild("Boat");
    pull.SetAnchoredPosition({100, 200});
    end.SetAnchoredPosition({200, 0});
    auto& curve = root.AddChild("Curve").Add<BezierAnimationCurve>();
    curve.controlPoints = {&start, &pull, &end};
    curve.objectToMove = &boat;
    Frames();
    curve.StartMove();
    Frames();
    ASSERT_TRUE(curve.Moving());
    Run(Seconds{10});
    EXPECT_FALSE(curve.Moving());
    EXPECT_EQ(curve.tParam, 0) << "a finished run is ready for the next";
    // With Start at x 0, x along this curve is 200 * t, so a distance of 10 allows the last step
    // to stop at t = 0.95.
    EXPECT_NEAR(boat.WorldPosition().x, end.WorldPosition().x, 10);
    EXPECT_GT(curve.speedModifier, 1) << "the boat gathers speed";
}

}  // namespace

}  // namespace sr::testing
