/*
 * Pins down who hears an event when handlers subscribe, dispose, raise again or destroy things
 * during a raise. A subscription ends when it is disposed, when its owning Scope ends or when the
 * event itself ends, and each route must also remove the binding from the other side. The Reactive
 * tests add a stored value that new subscribers receive at once.
 */
#include "base/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/reactive.h"

namespace sr {
namespace {

using testing::ElementsAre;

TEST(Event, RaisesInOrderOverTheHandlersPresentAtTheStart) {
    Event<int> event;
    Scope scope;
    std::vector<std::string> heard;
    Subscription second;
    // Raise(1) runs this handler, which removes the second one and adds a late one that must wait.
    // Raise(2) reaches the late handler from the first raise, but not the one added during the
    // second, hence a single late2.
    event.Subscribe(scope, [&](int v) {
        heard.push_back("a" + std::to_string(v));
        second.Dispose();  // removed during the raise: not called
        event.Subscribe(scope, [&](int w) { heard.push_back("late" + std::to_string(w)); });
    });
    second = event.Subscribe(scope, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_THAT(heard, ElementsAre("a1"));
    heard.clear();
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre("a2", "late2"));
}

TEST(Event, AnOwnerEndedInsideItsOwnHandlerHearsNoMore) {
    Event<> event;
    auto owner = std::make_unique<Scope>();
    int calls = 0;
    event.Subscribe(*owner, [&] {
        ++calls;
        // Destroys the Scope that owns the running handler, so the second raise finds nobody.
        owner.reset();
    });
    // The temporary Scope dies at the end of this statement, taking the subscription with it.
    event.Subscribe(*std::make_unique<Scope>(), [&] { ADD_FAILURE() << "its owner ended before the raise"; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, NestedRaisesAndDisposalOutsideTheOwnerAreSafe) {
    Event<int> event;
    Scope scope;
    std::vector<int> heard;
    event.Subscribe(scope, [&](int v) {
        heard.push_back(v);
        // Each nested raise finishes before the outer one returns; the condition stops the
        // recursion at 3.
        if (v < 3) event.Raise(v + 1);
    });
    event.Raise(1);
    EXPECT_THAT(heard, ElementsAre(1, 2, 3));
    Subscription sub = event.Subscribe(scope, [](int) {});
    sub.Dispose();
    // A repeated Dispose does nothing, and the counts below stay at the one remaining handler.
    sub.Dispose();
    EXPECT_EQ(event.SubscriberCount(), 1U);
    EXPECT_EQ(scope.BindingCount(), 1U);
}

TEST(Event, AnEventThatEndsEndsItsSubscriptions) {
    // A long-lived owner listening to events that come and go keeps no binding for the ones gone.
    Scope owner;
    // A baseline, because the count covers the whole process.
    const std::size_t live = Subscription::LiveCount();
    Subscription kept;
    for (int i = 0; i < 3; ++i) {
        auto event = std::make_unique<Event<>>();
        kept = event->Subscribe(owner, [] {});
        event->Subscribe(owner, [] {});
    }
    // The handle outlives its event and reports itself inactive.
    EXPECT_FALSE(kept.Active());
    EXPECT_EQ(owner.BindingCount(), 0U);
    EXPECT_EQ(Subscription::LiveCount(), live);

    // Destroyed by its own handler: the raise still reaches the handlers present at its start, then they end.
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    event->Subscribe(owner, [&] {
        ++calls;
        event.reset();
    });
    event->Subscribe(owner, [&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owner.BindingCount(), 0U);
    EXPECT_EQ(Subscription::LiveCount(), live);
}

TEST(Reactive, ReplaysOnSubscribeAndNotifiesOnlyOnChange) {
    Reactive<int> value(5);
    Scope scope;
    std::vector<int> heard;
    value.Subscribe(scope, [&](int v) { heard.push_back(v); });
    // Setting an equal value is silent, while Force notifies regardless: 5 from the replay, 6 from
    // Set and 6 from Force.
    value.Set(5);
    value.Set(6);
    value.Force(6);
    EXPECT_THAT(heard, ElementsAre(5, 6, 6));
}

TEST(Reactive, SharedMessagesCompareByContent) {
    Reactive<std::shared_ptr<std::string>> value;
    Scope scope;
    int calls = 0;
    value.Subscribe(scope, [&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 0) << "no value yet";
    value.Set(std::make_shared<std::string>("ship"));
    // A different pointer with equal text, so no call is made; only the first ship and the boat
    // count.
    value.Set(std::make_shared<std::string>("ship"));
    value.Set(std::make_shared<std::string>("boat"));
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace sr
