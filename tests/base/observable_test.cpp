/*
 * Checks how streams built from a Reactive, an Event, a Subject or a timer pass values through
 * their operators to a subscriber, and how they let go of source and owner when they end.
 * Subscriber and binding counts are compared with what should be left, so a stream that delivers
 * correctly but stays attached still fails. Time-based streams are driven by Frame, which plays
 * the part of the frame loop.
 */
#include "base/observable.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr {
namespace {

using testing::ElementsAre;

// Steps the game clock one frame and runs what is due, as the frame loop does.
void Frame(double seconds) {
    // The clock moves first, so that RunDue already sees the timers that fall due in this frame.
    Clock::StepFrame(Seconds(seconds));
    MainThread::RunDue();
}

TEST(Observable, FilterMapAndFirstOverAReplayingValue) {
    Reactive<int> value(1);
    Scope scope;
    std::vector<std::string> heard;
    bool completed = false;
    // The source replays 1 on subscribing; 1 and 3 are odd and stop at Filter, 4 becomes "n4" and
    // completes the stream, and 6 finds no subscriber.
    Observable<int>::From(value)
        .Filter([](int v) { return v % 2 == 0; })
        .Map([](int v) { return "n" + std::to_string(v); })
        .First()
        .Subscribe(
            scope, [&](const std::string& v) { heard.push_back(v); }, {}, [&] { completed = true; });
    value.Set(3);
    value.Set(4);
    value.Set(6);
    EXPECT_THAT(heard, ElementsAre("n4"));
    EXPECT_TRUE(completed);
    EXPECT_EQ(value.SubscriberCount(), 0U);  // First let go of the source
    EXPECT_EQ(scope.BindingCount(), 0U);     // and the ended stream of its owner
}

TEST(Observable, FirstFiresInsideSubscribeWhenTheValueIsAlreadyThereAndLeavesTheSource) {
    Reactive<bool> blocked(false);
    Scope scope;
    int calls = 0;
    // The replayed false passes the predicate while Subscribe is still running, so First has to
    // end a stream whose subscription has not been handed back yet, and still detach from the
    // source.
    Observable<bool>::From(blocked).First([](bool b) { return !b; }).Subscribe(scope, [&](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(blocked.SubscriberCount(), 0U);
    blocked.Set(true);
    blocked.Set(false);
    EXPECT_EQ(calls, 1);
}

TEST(Observable, DisposalDuringDispatchSilencesAtOnce) {
    Event<int> event;
    Scope scope;
    std::vector<int> heard;
    Subscription second;
    Observable<int>::From(event).Subscribe(scope, [&](int v) {
        heard.push_back(v);
        // Runs in the middle of Raise(1), before the second subscriber has had its turn; the 10 it
        // would have recorded must not appear.
        second.Dispose();
    });
    second = Observable<int>::From(event).Map([](int v) { return v * 10; }).Subscribe(scope, [&](int v) {
        heard.push_back(v);
    });
    event.Raise(1);
    EXPECT_THAT(heard, ElementsAre(1));

    // An owner ended by its own handler hears nothing more, and nothing is left bound.
    auto owner = std::make_unique<Scope>();
    int calls = 0;
    Observable<int>::From(event).Filter([](int) { return true; }).Subscribe(*owner, [&](int) {
        ++calls;
        // Destroys the scope that owns the running handler, so dispatch must not depend on the
        // owner once the handler returns.
        owner.reset();
    });
    event.Raise(2);
    event.Raise(3);
    EXPECT_EQ(calls, 1);
    // The one left is the first handler, bound to the outer scope; the disposed one and the one
    // whose owner ended are gone.
    EXPECT_EQ(event.SubscriberCount(), 1U);
}

TEST(Observable, ErrorsReachTheErrorChannelAndEndTheStream) {
    Subject<int> subject;
    Scope scope;
    std::vector<std::string> heard;
    subject.AsObservable().Subscribe(
        scope, [&](int v) { heard.push_back(std::to_string(v)); },
        [&](const std::exception_ptr& e) { heard.push_back("error: " + ErrorMessage(e)); });
    subject.OnNext(1);
    subject.OnError(std::make_exception_ptr(std::runtime_error("no connection")));
    // An error ends the stream for good, so this value is dropped.
    subject.OnNext(2);
    EXPECT_THAT(heard, ElementsAre("1", "error: no connection"));

    std::optional<int> recovered;
    // Catch turns the error into an ordinary value, so the subscriber needs no error handler of
    // its own.
    Observable<int>::Throw(std::make_exception_ptr(std::runtime_error("x")))
        .Catch([](const std::exception_ptr&) { return std::optional<int>(-1); })
        .Subscribe(scope, [&](int v) { recovered = v; });
    EXPECT_EQ(recovered, -1);
}

TEST(Observable, AnAnswerKnownAtOnceReachesALateSubscriber) {
    // Built with true, the subject hands both its value and its completion to a subscriber that
    // arrives after the end, and so leaves nothing bound to the scope.
    Subject<std::string> answer(true);
    answer.OnNext("ok");
    answer.OnComplete();
    Scope scope;
    std::vector<std::string> heard;
    answer.AsObservable().Subscribe(
        scope, [&](const std::string& v) { heard.push_back(v); }, {}, [&] { heard.push_back("end"); });
    EXPECT_THAT(heard, ElementsAre("ok", "end"));
    EXPECT_EQ(scope.BindingCount(), 0U);
}

TEST(Observable, TimersIntervalsAndDelaysFollowTheGameClock) {
    Scope scope;
    std::vector<std::string> heard;
    Timer(Seconds(1)).Subscribe(scope, [&](Unit) { heard.push_back("timer"); });
    Interval(Seconds(0.5)).Subscribe(scope, [&](std::int64_t n) { heard.push_back("tick" + std::to_string(n)); });
    Event<int> event;
    Observable<int>::From(event).Delay(Seconds(0.7)).Subscribe(scope, [&](int v) {
        heard.push_back("late" + std::to_string(v));
    });
    // Delays count from the raise: this value is due at 0.7 and the one raised at 0.4 is due at
    // 1.1. The step to 0.8 therefore brings tick0 (0.5) before late1 (0.7), and the step to 1.1
    // brings the timer and tick1 (both 1.0) before late2.
    event.Raise(1);
    Frame(0);
    EXPECT_TRUE(heard.empty());  // the first tick waits one whole period
    Frame(0.4);
    event.Raise(2);
    Frame(0.4);  // 0.8
    EXPECT_THAT(heard, ElementsAre("tick0", "late1"));
    heard.clear();
    Clock::SetTimeScale(0);
    Frame(5);  // no game time passes
    EXPECT_TRUE(heard.empty());
    Clock::SetTimeScale(1);
    Frame(0.3);  // 1.1
    EXPECT_THAT(heard, ElementsAre("timer", "tick1", "late2"));
    scope.EndAll();
    heard.clear();
    Frame(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(MainThread::PendingCount(), 0U);
}

TEST(Observable, EachSeenOnceWaitsForEverySourceOnceNotAtTheSameTime) {
    Reactive<bool> a(true);
    Reactive<bool> b(false);
    Reactive<bool> c(true);
    auto isFalse = [](const Reactive<bool>& r) { return Observable<bool>::From(r).Filter([](bool v) { return !v; }); };
    Scope scope;
    int fired = 0;
    // Source b is false from the start and counts during Subscribe. After a has been false once,
    // its return to true does not undo that, so only c is still awaited.
    EachSeenOnce<bool>({isFalse(a), isFalse(b), isFalse(c)}).Subscribe(scope, [&](Unit) { ++fired; });
    a.Set(false);
    a.Set(true);
    EXPECT_EQ(fired, 0);
    c.Set(false);
    EXPECT_EQ(fired, 1);
    b.Set(true);
    b.Set(false);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(a.SubscriberCount() + b.SubscriberCount() + c.SubscriberCount(), 0U);

    int atOnce = 0;
    // Both sources are false by now, so the signal comes before Subscribe returns.
    EachSeenOnce<bool>({isFalse(b), isFalse(c)}).Subscribe(scope, [&](Unit) { ++atOnce; });
    EXPECT_EQ(atOnce, 1);
}

}  // namespace
}  // namespace sr
