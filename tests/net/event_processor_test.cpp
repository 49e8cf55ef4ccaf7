/*
 * Checks an action queue that is filled through a static call and emptied by an instance, one
 * action per Update. The first test stays on one thread to pin the order and the recovery from a
 * throwing action. The second fills the queue from four threads and drains it after they have
 * joined.
 */
#include "net/event_processor.h"

#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvex {
namespace {

TEST(EventProcessor, RunsOneActionAFrameInQueueOrderAndGoesOnAfterAFailure) {
    EventProcessor processor;
    std::vector<int> ran;
    EventProcessor::QueueEvent([&] { ran.push_back(1); });
    EventProcessor::QueueEvent([&] {
        ran.push_back(2);
        EventProcessor::QueueEvent([&] { ran.push_back(4); });  // queued from a running action: a later frame
        throw std::runtime_error("malformed body");
    });
    EventProcessor::QueueEvent([&] { ran.push_back(3); });
    for (std::size_t frame = 1; frame <= 4; ++frame) {
        processor.Update();
        EXPECT_EQ(ran.size(), frame);
    }
    processor.Update();  // an empty queue: nothing
    EXPECT_THAT(ran, testing::ElementsAre(1, 2, 3, 4));
}

TEST(EventProcessor, ActionsFromManyThreadsEachRunOnce) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    EventProcessor processor;
    std::vector<int> count(kThreads * kEach, 0);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            // The slot is captured by value because i moves on before the action runs. Thread 2
            // with i = 3 queues slot 1003; a lost action would leave 0 there, a repeated one 2.
            for (int i = 0; i < kEach; ++i) EventProcessor::QueueEvent([&count, n = t * kEach + i] { ++count[n]; });
        });
    }
    for (auto& p : producers) p.join();
    EXPECT_EQ(EventProcessor::QueuedCount(), static_cast<std::size_t>(kThreads * kEach));
    while (EventProcessor::QueuedCount() > 0) processor.Update();
    EXPECT_THAT(count, testing::Each(1));
}

}  // namespace
}  // namespace Corvex
