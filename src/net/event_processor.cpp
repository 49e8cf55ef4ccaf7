/*
 * Keeps one process-wide queue behind a mutex: any thread appends, and each Update takes the head
 * and runs it outside the lock.
 */
#include "net/event_processor.h"

#include <deque>
#include <exception>
#include <mutex>

#include "base/log.h"

namespace Corvex {

namespace {

struct ExecutionQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

ExecutionQueue& Queue() {
    static ExecutionQueue* queue = new ExecutionQueue();  // lives as long as any thread may still queue
    return *queue;
}

}  // namespace

void EventProcessor::QueueEvent(std::function<void()> action) {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

void EventProcessor::Update() {
    // Declared outside the locked block so that the action runs and is destroyed unlocked; an
    // action that queues another would otherwise deadlock on the mutex.
    std::function<void()> action;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.mutex);
        if (queue.actions.empty()) return;
        action = std::move(queue.actions.front());
        // Removed before it runs, so a throwing action is not retried.
        queue.actions.pop_front();
    }
    try {
        action();
    } catch (const std::exception& error) {
        sr::Log::Warn("network: dropped one action: {}", error.what());
    }
}

std::size_t EventProcessor::QueuedCount() {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    return queue.actions.size();
}

}  // namespace Corvex
