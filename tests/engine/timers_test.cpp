/*
 * Checks timers that a component starts by name, by real time or by frame count, along with time
 * scaling, fixed steps and exceptions in hooks. Callbacks write to the journal or raise counters
 * while the fixture advances the engine at 30 frames a second. Unlike routines, delayed calls and
 * frame timers go on when their node is switched off; they end with their component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::EngineTest;

class Plain : public Component {};

TEST_F(EngineTest, DelayedCallsByNameStackUpAndCancelTogether) {
    Plain& c = LiveRoot().Add<Plain>();
    c.After("blink", 0.1s, [&] { journal.push_back("blink 1"); });
    // A second call under the same name is added and does not replace the first.
    c.After("blink", 0.2s, [&] { journal.push_back("blink 2"); });
    c.After("other", 0.2s, [&] { journal.push_back("other"); });
    Run(0.15s);
    EXPECT_THAT(journal, ElementsAre("blink 1"));
    EXPECT_TRUE(c.Pending("blink"));
    // Cancel drops every call still waiting under the name; "other" is due at the same moment as
    // "blink 2" but still runs.
    c.Cancel("blink");
    EXPECT_FALSE(c.Pending("blink"));
    Run(0.2s);
    EXPECT_THAT(journal, ElementsAre("blink 1", "other"));
}

TEST_F(EngineTest, ZeroDelayRunsOnTheNextFrameAndARepeatCanCancelItself) {
    Plain& c = LiveRoot().Add<Plain>();
    int ticks = 0;
    c.After("now", 0s, [&] { journal.push_back("zero"); });
    EXPECT_TRUE(journal.empty());
    // The first time is the delay before the first tick, the second the period. Cancelling from
    // inside the callback must hold at once, so the count stays at 3 although the run has time for
    // more.
    c.Every("tick", 0s, 0.1s, [&] {
        if (++ticks == 3) c.Cancel("tick");
    });
    Run(1s);
    EXPECT_THAT(journal, ElementsAre("zero"));
    EXPECT_EQ(ticks, 3);
}

TEST_F(EngineTest, IntervalWaitsItsDelayThenEachPeriod) {
    Plain& c = LiveRoot().Add<Plain>();
    std::vector<int> frames;
    c.Every("i", 0.5s, 0.2s, [&] { frames.push_back(static_cast<int>(engine.Clock().frame)); });
    // At 30 frames a second 0.5 s is frame 15, 0.7 s is 21 and 0.9 s is 27; the next tick, at 1.1
    // s, falls outside the run.
    Run(1.0s);
    // 30 frames a second: due at 0.5, 0.7 and 0.9 s.
    EXPECT_THAT(frames, ElementsAre(15, 21, 27));
}

TEST_F(EngineTest, DelayedCallsAndFrameTimersGoOnWhileTheNodeIsInactiveButEndWithTheComponent) {
    Node& root = LiveRoot();
    Node& icon = root.AddChild("Icon");
    Plain& c = icon.Add<Plain>();
    int frameTicks = 0;
    c.After("back", 0.1s, [&] { icon.SetActive(true); });
    c.EveryFrames(10, [&] { ++frameTicks; });
    // Only the delayed call can switch the node back on, so the timer has to run while its own
    // node is inactive.
    icon.SetActive(false);
    Frames(30);
    EXPECT_TRUE(icon.ActiveSelf()) << "the delayed call brought the node back";
    // 30 frames / 10 = 3, so the frames spent inactive are counted too.
    EXPECT_EQ(frameTicks, 3);
    icon.Destroy();
    Frames(30);
    EXPECT_EQ(frameTicks, 3);
    EXPECT_EQ(engine.GetTimers().Count(), 0u);
}

TEST_F(EngineTest, TimeScaleStopsGameTimeButNotRealTime) {
    Plain& c = LiveRoot().Add<Plain>();
    c.After("game", 0.5s, [&] { journal.push_back("game"); });
    c.AfterRealtime("real", 0.5s, [&] { journal.push_back("real"); });
    engine.SetTimeScale(0);
    Frames(30);
    EXPECT_THAT(journal, ElementsAre("real"));
    engine.SetTimeScale(1);
    // The frozen call kept its full 0.5 s, and one second at normal speed is enough to reach it.
    Frames(30);
    EXPECT_THAT(journal, ElementsAre("real", "game"));
}

TEST_F(EngineTest, FixedStepsRunAsOftenAsGameTimeAllows) {
    struct Counter : Component {
        int steps = 0;
        void OnFixedStep() override {
            ++steps;
            // Inside a fixed step, Delta gives the step length and not the frame's.
            EXPECT_DOUBLE_EQ(Time::Delta().count(), 0.02);
        }
    };
    Counter& c = LiveRoot().Add<Counter>();
    Frames(30);  // one second
    // A frame of 1/30 s holds about 1.67 steps, so the remainder has to carry over between frames
    // to reach 1 / 0.02 = 50.
    EXPECT_EQ(c.steps, 50);
    engine.Step(0s);
    EXPECT_EQ(c.steps, 50) << "a frame of no time runs no step";
}

TEST_F(EngineTest, AnExceptionInAHookIsReportedWithItsPlaceAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    Node& root = LiveRoot();
    root.AddChild("Bad").Add<Thrower>();
    Counter& after = root.AddChild("Good").Add<Counter>();
    Frames(2);
    EXPECT_EQ(after.frames, 2);
    // One fault for each frame: a hook that throws is called again on the next frame.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_THAT(faults[0], ::testing::HasSubstr("Root/Bad.OnFrame"));
    EXPECT_THAT(faults[0], ::testing::HasSubstr("boom"));
    faults.clear();
}

}  // namespace
}  // namespace sr
