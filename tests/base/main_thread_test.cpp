/*
 * Checks how queued tasks and timers run on the main thread: nothing runs until RunDue is called,
 * and what a Scope owns is dropped with it. The tests stand in for the frame loop, moving time by
 * hand with Clock::StepFrame and then calling RunDue, so no real time has to pass.
 */
#include "base/main_thread.h"

#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/log.h"
#include "expect_log.h"

namespace sr {
namespace {

using testing::ElementsAre;

TEST(MainThread, APostedTaskNeverRunsInsideThePost) {
    std::vector<std::string> ran;
    Scope scope;
    MainThread::Post([&] {
        ran.push_back("first");
        // Queued while RunDue is already running, so it is left for the next call and cannot keep
        // the current one going.
        MainThread::Post([&] { ran.push_back("posted by a task"); });
    });
    MainThread::Post(scope, [&] { ran.push_back("owned"); });
    // Joined at once, so this post is in the queue behind the other two before RunDue starts,
    // which fixes the expected order.
    std::thread other([&] { MainThread::Post([&] { ran.push_back("from a thread"); }); });
    other.join();
    EXPECT_TRUE(ran.empty());
    MainThread::RunDue();
    EXPECT_THAT(ran, ElementsAre("first", "owned", "from a thread"));
    MainThread::RunDue();
    EXPECT_THAT(ran, ElementsAre("first", "owned", "from a thread", "posted by a task"));
    EXPECT_EQ(scope.BindingCount(), 0U);  // a task that ran lets go of its owner
}

TEST(MainThread, AnEndedOwnerCancelsItsTasksAndTimers) {
    int calls = 0;
    {
        Scope scope;
        MainThread::Post(scope, [&] { ++calls; });
        MainThread::After(scope, Seconds(0), [&] { ++calls; });
        MainThread::EveryFrames(scope, 1, [&] { ++calls; });
    }
    // One frame of one second would make both the zero-delay and the one-frame timer due, so a
    // count of 0 is the ended scope's doing.
    Clock::StepFrame(Seconds(1));
    MainThread::RunDue();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(MainThread::PendingCount(), 0U);
}

TEST(MainThread, AThrowingTaskIsLoggedAndTheRestGoOn) {
    Scope scope;
    std::vector<std::string> errors;
    Log::Captured().Subscribe(scope, [&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    ExpectLoggedErrors expected({"broken handler"});
    int after = 0;
    MainThread::Post([] { throw std::runtime_error("broken handler"); });
    MainThread::Post([&] { ++after; });
    MainThread::RunDue();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("broken handler"), std::string::npos);
    EXPECT_EQ(expected.Count(), 1);
}

TEST(MainThread, TimersFireInDueOrderAndMayEndThemselves) {
    Scope scope;
    std::vector<std::string> heard;
    Subscription every;
    int ticks = 0;
    // The clock reads 0.2, 0.4, 0.6 and 0.8: the 0.25 and 0.3 timers both fall due in the second
    // step and run earliest first.
    every = MainThread::Every(scope, Seconds(0.25), [&] {
        heard.push_back("every");
        if (++ticks == 2) every.Dispose();
    });
    MainThread::After(scope, Seconds(0.3), [&] { heard.push_back("after"); });
    MainThread::EveryFrames(scope, 2, [&] { heard.push_back("frames"); });
    for (int i = 0; i < 4; ++i) {
        Clock::StepFrame(Seconds(0.2));
        MainThread::RunDue();
    }
    EXPECT_THAT(heard, ElementsAre("every", "after", "frames", "every", "frames"));
}

}  // namespace
}  // namespace sr
