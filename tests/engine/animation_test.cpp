/*
 * Drives curves, tweens, the animator and particles through simulated time and checks the values
 * that land on the nodes. Curves are evaluated directly; the rest runs on a live scene from
 * EngineTest, where Run advances by a span and Frames lets pending changes take effect. Most
 * checks sit just after a boundary, such as the end of a step or of a clip, where order and exact
 * end values matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/curve.h"
#include "engine/animation/particles.h"
#include "engine/animation/tween.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::EngineTest;

TEST(Curve, HoldsItsEndValuesBeyondItsKeysAndPassesThroughThem) {
    const Curve bounce = Curve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_FLOAT_EQ(bounce.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(bounce.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(bounce.Evaluate(2), 0);
    const Curve line = Curve::Lines({{0, 0}, {1, -1}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), -0.25f);
    // Back and elastic easings overshoot within their range, yet outside 0 to 1 each of these must
    // rest exactly on its end value.
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::OutBounce, Ease::InOutSine, Ease::OutElastic}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 1.5f), 1) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Evaluate(e, -0.5f), 0) << static_cast<int>(e);
    }
}

TEST_F(EngineTest, TweenStepsRunInSequenceOrTogetherAndEndExactlyOnTarget) {
    Node& node = LiveRoot();
    bool done = false;
    // With() joins Scale to the Move before it. Alpha has no With(), so it starts when the pair
    // has ended, and Then runs after the fade.
    Animate(node).Move({100, 0}, 0.5s).With().Scale({2, 2}, 0.5s).Alpha(0, 0.5s).Then([&] { done = true; });
    Run(0.5s);
    EXPECT_EQ(node.AnchoredPosition(), Vec2(100, 0));
    EXPECT_EQ(node.Scale(), Vec2(2, 2));
    EXPECT_EQ(node.Alpha(), 1.0f) << "the fade waits for the pair before it";
    EXPECT_FALSE(done);
    // A little more than the fade's 0.5 s, so that the fade and the callback after it both fit.
    Run(0.6s);
    EXPECT_EQ(node.Alpha(), 0.0f);
    EXPECT_TRUE(done);

    // A relative move from where the first chain left the node: (100, 0) plus (0, 50). Stopped
    // halfway, it must still land on (100, 50).
    Tween t = Animate(node).MoveBy({0, 50}, 1s);
    Run(0.5s);
    t.Stop(true);
    EXPECT_EQ(node.AnchoredPosition(), Vec2(100, 50)) << "a completing stop jumps to the end";
}

TEST_F(EngineTest, ALoopOfRelativeMovesSwaysAboutItsStartForEver) {
    Node& node = LiveRoot();
    node.SetAnchoredPosition({10, 20});
    // Each round goes from x = 10 to 40 and back. Five rounds would show a drift if the rounding
    // error of one round were carried into the next.
    Animate(node).MoveBy({30, 0}, 1s).MoveBy({-30, 0}, 1s).Loop();
    for (int round = 0; round < 5; ++round) {
        Run(1s);
        EXPECT_NEAR(node.AnchoredPosition().x, 40, 0.01f) << "round " << round;
        Run(1s);
        EXPECT_NEAR(node.AnchoredPosition().x, 10, 0.01f) << "round " << round;
    }
    EXPECT_EQ(node.AnchoredPosition().y, 20);
}

// A chest with three states: Idle turns in a loop, Open stretches it over half a second and fires
// an event at 0.25 s, and Opened has an empty clip. Events and ended states go into one journal,
// so their order can be checked too.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() : node(LiveRoot("Chest")), animator(node.Add<Animator>()) {
        Clip idle;
        idle.loop = true;
        idle.length = 1;
        idle.tracks.push_back({"", Channel::Rotation, Curve::Lines({{0, 0}, {1, 360}}), {}});
        Clip open;
        open.length = 0.5f;
        open.tracks.push_back({"", Channel::ScaleY, Curve::Lines({{0, 1}, {0.5f, 2}}), {}});
        open.events.push_back({0.25f, "Sparkle", "gold", 3});
        animator.AddState("Idle", idle);
        animator.AddState("Open", open);
        animator.AddState("Opened", Clip{});
        // Idle leaves for Open on the trigger "Open". The next transition names no trigger and is
        // taken when Open's clip has ended.
        animator.AddTransition({"Idle", "Open", "Open", {}, true, false});
        animator.AddTransition({"Open", "Opened", {}, {}, true, true});
        animator.clipEvent.Subscribe(node.Add<Component>(), [this](const ClipEvent& e) {
            journal.push_back(e.name + " " + e.text + " " + std::to_string(e.index));
        });
        animator.stateEnded.Subscribe(node.Add<Component>(),
                                      [this](const std::string& s) { journal.push_back("ended " + s); });
    }
    // Declared before animator, whose initializer adds the component to this node; members are
    // initialized in declaration order.
    Node& node;
    Animator& animator;
};

TEST_F(AnimatorTest, TriggerMovesToAStateWhoseClipFiresItsEventsAndEnds) {
    Frames();
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("Open");
    Frames();
    EXPECT_TRUE(animator.IsInState("Open"));
    // Runs past the 0.5 s clip, so the event, the ending and the automatic move to Opened all
    // happen within this call.
    Run(0.6s);
    EXPECT_THAT(journal, ElementsAre("Sparkle gold 3", "ended Open"));
    EXPECT_TRUE(animator.IsInState("Opened"));
    // Opened has no tracks, so the scale stays where Open's curve ended.
    EXPECT_NEAR(node.Scale().y, 2, 1e-4f);

    animator.Play("Open");
    // No frame has passed since Play, so the start value of 1 must have been written inside the
    // call.
    EXPECT_NEAR(node.Scale().y, 1, 1e-4f) << "play starts the state from its start";
    animator.SetTrigger("Open");
    // Were the trigger still set, the next frame in Idle would take the transition to Open.
    animator.ResetTrigger("Open");
    animator.Play("Idle");
    Frames();
    EXPECT_TRUE(animator.IsInState("Idle")) << "a reset trigger moves nothing";
}

TEST_F(EngineTest, ParticlesBurstRepeatedlyAndRestartWhenTheNodeComesBack) {
    Node& node = LiveRoot("Coins");
    auto& sparks = node.Add<ParticleSystem>();
    // No steady emission, and a lifetime of 5 s outlasts the run, so each particle counted comes
    // from a burst and none has died.
    sparks.rate = 0;
    sparks.loop = false;
    sparks.duration = 2s;
    sparks.lifetimeMin = sparks.lifetimeMax = 5;
    // Four particles from 0 s on, three times, 0.5 s apart: at 0, 0.5 and 1 s. After 0.1 s there
    // are 4, after 1.1 s there are 12.
    sparks.bursts = {{0s, 4, 3, 0.5s}};
    Run(0.1s);
    EXPECT_EQ(sparks.Particles().size(), 4u);
    Run(1.0s);
    EXPECT_EQ(sparks.Particles().size(), 12u) << "three bursts of four";
    sparks.Particles()[0].position = {7, 7};
    Frames();
    EXPECT_NE(sparks.Particles()[0].position, Vec2(7, 7)) << "written positions move on from where they were put";

    // Hiding the node empties the system at once. Showing it starts the bursts from time zero,
    // hence 4 again and not 12.
    node.SetActive(false);
    EXPECT_TRUE(sparks.Particles().empty());
    node.SetActive(true);
    Frames();
    EXPECT_EQ(sparks.Particles().size(), 4u);
}

}  // namespace
}  // namespace sr
