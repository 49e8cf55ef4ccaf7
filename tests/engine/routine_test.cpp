/*
 * Runs coroutines owned by a component and checks when each one resumes, stops and is freed. The
 * Flight component holds the routines, one for each kind of wait, and notes its progress in the
 * fixture's journal. Tests start them with Run, advance the engine by frames or seconds, and
 * compare the journal entry by entry, so order matters as much as content. Frames last 1/30 s, and
 * exceptions end up in the fixture's faults list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::EngineTest;

/// Notes into the journal when it goes, so that a test sees a routine's frame freed.
struct Tracer {
    std::vector<std::string>* journal;
    std::string name;
    ~Tracer() { journal->push_back(name + " freed"); }
};

class Flight : public Component {
public:
    explicit Flight(std::vector<std::string>& journal) : _journal(journal) {}

    // The name is taken by value because the frame outlives the call; a reference to a temporary
    // would dangle after the first wait.
    Routine Fly(std::string name) {
        Tracer tracer{&_journal, name};
        _journal.push_back(name + " up");
        co_await Wait(0.5s);
        _journal.push_back(name + " down");
        co_await NextFrame();
        _journal.push_back(name + " landed");
    }

    // Only the pointer is kept in the frame, so the flag has to outlive the wait.
    Routine WaitFor(const Reactive<bool>* flag) {
        co_await Until(*flag, true);
        _journal.push_back("flag seen");
    }

    Routine Steps(int count) {
        for (int i = 0; i < count; ++i) co_await FixedStep();
        // The time is cut to four characters, turning 0.100000 into 0.10, so tiny rounding errors
        // don't matter.
        _journal.push_back("steps done at " + std::to_string(Time::Clock().fixedTime.count()).substr(0, 4));
    }

    Routine Outer() {
        _journal.push_back("outer begins");
        co_await Fly("inner");
        _journal.push_back("outer ends");
    }

    Routine UntilCondition(const int* counter) {
        co_await WaitUntil([counter] { return *counter >= 3; });
        _journal.push_back("counter reached 3");
    }

    Routine DestroyOwnNode() {
        Tracer tracer{&_journal, "self-destroyer"};
        // Destroy only marks the node: the body goes on to its next wait, and the frame is freed
        // from there without being resumed.
        GetNode().Destroy();
        _journal.push_back("asked to go");
        co_await Wait(1s);
        _journal.push_back("must not run");
    }

    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        _journal.push_back("end of frame");
    }

    void OnLateFrame() override {
        // It writes only right after "started", so the other tests' journals stay free of this
        // hook.
        if (!_journal.empty() && _journal.back() == "started") _journal.push_back("late frame");
    }

    Routine Throws() {
        // Waiting first makes the exception surface while the engine resumes the routine, not
        // inside the call to Run.
        co_await NextFrame();
        throw std::runtime_error("lost at sea");
    }

private:
    std::vector<std::string>& _journal;
};

TEST_F(EngineTest, RoutineRunsItsFirstStepAtTheCallAndWaitsGameTime) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    RoutineHandle h = f.Run(f.Fly("gull"));
    EXPECT_THAT(journal, ElementsAre("gull up"));
    EXPECT_TRUE(h.Running());
    // 14 frames are about 0.47 s, just short of the wait; the 15th reaches 0.5 s.
    Frames(14);
    EXPECT_THAT(journal, ElementsAre("gull up"));
    Frames();  // 0.5 s
    EXPECT_THAT(journal, ElementsAre("gull up", "gull down"));
    Frames();
    EXPECT_THAT(journal, ElementsAre("gull up", "gull down", "gull landed", "gull freed"));
    EXPECT_FALSE(h.Running());
}

TEST_F(EngineTest, RoutineStopsByHandleByStopAllAndWhenTheNodeGoesInactive) {
    Node& root = LiveRoot();
    Flight& f = root.Add<Flight>(journal);
    RoutineHandle one = f.Run(f.Fly("one"));
    f.Run(f.Fly("two"));
    // Stop frees the coroutine at once, not on the next frame, and leaves the other routine of the
    // component running.
    one.Stop();
    EXPECT_THAT(journal, ElementsAre("one up", "two up", "one freed"));
    f.StopRoutines();
    EXPECT_THAT(journal, ElementsAre("one up", "two up", "one freed", "two freed"));
    journal.clear();

    f.Run(f.Fly("three"));
    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("three up", "three freed"));
    journal.clear();
    EXPECT_FALSE(f.Run(f.Fly("refused")).Running());
    ASSERT_EQ(faults.size(), 1u) << "starting on an inactive node is reported";
    faults.clear();
    // The body must not get as far as "refused up". Whether the unused routine leaves a freed
    // entry is left open.
    EXPECT_TRUE(journal.empty() || journal == std::vector<std::string>{"refused freed"});
}

TEST_F(EngineTest, UntilGoesOnAtOnceOrInsideTheChange) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    Reactive<bool> flag(false);
    f.Run(f.WaitFor(&flag));
    EXPECT_TRUE(journal.empty());
    // Set resumes the waiting routine before it returns, so the entry is there without any frame
    // passing.
    flag.Set(true);
    EXPECT_THAT(journal, ElementsAre("flag seen"));
    journal.clear();
    f.Run(f.WaitFor(&flag));
    EXPECT_THAT(journal, ElementsAre("flag seen")) << "already true: no wait";
    // Neither the finished wait nor the one that never had to wait leaves a subscription behind.
    EXPECT_EQ(flag.SubscriberCount(), 0u);
}

TEST_F(EngineTest, FixedStepWaitsCountFixedSteps) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    f.Run(f.Steps(5));
    // 3 / 30 s = 0.1 s, and 0.1 / 0.02 = 5 steps.
    Frames(3);  // 0.1 s: exactly five steps
    EXPECT_THAT(journal, ElementsAre("steps done at 0.10"));
}

TEST_F(EngineTest, RoutineWaitsForAnotherRoutine) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    f.Run(f.Outer());
    Run(1s);
    // The inner routine is freed before the outer one resumes, so its locals are gone by "outer
    // ends".
    EXPECT_THAT(journal,
                ElementsAre("outer begins", "inner up", "inner down", "inner landed", "inner freed", "outer ends"));
}

TEST_F(EngineTest, WaitUntilTestsItsConditionOnceAFrame) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    int counter = 0;
    f.Run(f.UntilCondition(&counter));
    Frames(5);
    EXPECT_TRUE(journal.empty());
    // A plain int announces nothing, so the change is noticed only when a later frame tests the
    // condition.
    counter = 3;
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("counter reached 3"));
}

TEST_F(EngineTest, OwnerDestroyedInsideItsOwnRoutineFreesTheRoutineSafely) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    Ref<Flight> ref = f;
    f.Run(f.DestroyOwnNode());
    EXPECT_THAT(journal, ElementsAre("asked to go"));
    Frames();
    EXPECT_FALSE(ref.Alive());
    EXPECT_THAT(journal, ElementsAre("asked to go", "self-destroyer freed"));
    // Two seconds outlast the one-second wait, so a leftover timer would have come due by now.
    Run(2s);
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST_F(EngineTest, EndOfFrameWaitResumesAfterTheLateFrameHooksOfTheSameFrame) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    Frames();
    journal.push_back("started");
    f.Run(f.AtEndOfFrame());
    Frames();
    EXPECT_THAT(journal, ElementsAre("started", "late frame", "end of frame"));
}

TEST_F(EngineTest, ExceptionInARoutineIsReportedAndEndsOnlyThatRoutine) {
    Flight& f = LiveRoot().Add<Flight>(journal);
    f.Run(f.Throws());
    f.Run(f.Fly("other"));
    Run(1s);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], ::testing::HasSubstr("lost at sea"));
    faults.clear();
    EXPECT_THAT(journal, ElementsAre("other up", "other down", "other landed", "other freed"));
}

}  // namespace
}  // namespace sr
