#include "base/main_thread.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "base/log.h"

namespace sr {
namespace {

// A timer further behind than this many periods skips the rest instead of firing them all in one frame.
constexpr int kMaxCatchUpTicks = 64;

struct TaskState {
    bool active = true;
    Subscription binding;
};

struct Task {
    std::function<void()> run;
    std::shared_ptr<TaskState> state;  // null for tasks from other threads, which no owner can cancel
};

struct Timer {
    std::function<void()> call;
    TimeKind kind = TimeKind::Game;
    double due = 0;     // seconds on its clock, or a frame number for frame timers
    double period = 0;  // 0 for one call
    bool frames = false;
    bool active = true;
    std::uint64_t order = 0;
    Subscription binding;  // released once a one-shot timer has run, so long-lived owners do not pile up bindings
};

struct Queue {
    std::mutex mutex;
    std::deque<Task> tasks;
    std::vector<std::shared_ptr<Timer>> timers;
    std::uint64_t nextOrder = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

double Now(const Timer& timer) {
    if (timer.frames) return static_cast<double>(Clock::FrameCount());
    return (timer.kind == TimeKind::Game ? Clock::GameTime() : Clock::UnscaledTime()).count();
}

void RunGuarded(const std::function<void()>& run, const char* what) {
    try {
        run();
    } catch (const std::exception& e) {
        Log::Error("{} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("{} failed with an unknown exception", what);
    }
}

Subscription Arm(Owner& owner, std::shared_ptr<Timer> timer) {
    timer->order = TheQueue().nextOrder++;
    TheQueue().timers.push_back(timer);
    std::weak_ptr<Timer> weak = timer;
    timer->binding = Subscription::Make(owner, [weak] {
        if (auto t = weak.lock()) {
            t->active = false;
            t->call = nullptr;  // lets go of what the call holds at once
        }
    });
    return timer->binding;
}

}  // namespace

void MainThread::Post(std::function<void()> task) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back({std::move(task), nullptr});
}

Subscription MainThread::Post(Owner& owner, std::function<void()> task) {
    auto state = std::make_shared<TaskState>();
    std::weak_ptr<TaskState> weak = state;
    state->binding = Subscription::Make(owner, [weak] {
        if (auto s = weak.lock()) s->active = false;
    });
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        q.tasks.push_back({std::move(task), state});
    }
    return state->binding;
}

Subscription MainThread::After(Owner& owner, Seconds delay, std::function<void()> call, TimeKind kind) {
    auto timer = std::make_shared<Timer>();
    timer->call = std::move(call);
    timer->kind = kind;
    timer->due = Now(*timer) + std::max(delay.count(), 0.0);
    return Arm(owner, timer);
}

Subscription MainThread::Every(Owner& owner, Seconds period, std::function<void()> call, TimeKind kind) {
    auto timer = std::make_shared<Timer>();
    timer->call = std::move(call);
    timer->kind = kind;
    // A period of zero would tick without end inside one frame; one tick a frame is the most it gets.
    timer->period = std::max(period.count(), 1e-9);
    timer->due = Now(*timer) + timer->period;
    return Arm(owner, timer);
}

Subscription MainThread::EveryFrames(Owner& owner, int frames, std::function<void()> call) {
    auto timer = std::make_shared<Timer>();
    timer->call = std::move(call);
    timer->frames = true;
    timer->period = std::max(frames, 1);
    timer->due = Now(*timer) + timer->period;
    return Arm(owner, timer);
}

void MainThread::RunDue() {
    auto& q = TheQueue();
    bool anyTasks;
    {
        std::lock_guard lock(q.mutex);
        anyTasks = !q.tasks.empty();
    }
    // Even an empty deque allocates, and a frame where nothing happens must not.
    if (anyTasks) {
        std::deque<Task> tasks;
        {
            std::lock_guard lock(q.mutex);
            tasks.swap(q.tasks);
        }
        for (auto& task : tasks) {
            if (task.state) {
                if (!task.state->active) continue;
                Subscription binding = task.state->binding;
                binding.Dispose();  // done with the owner before the task may end it
            }
            RunGuarded(task.run, "a main-thread task");
        }
    }

    // Timers armed while these run wait for the next frame, so a timer that re-arms itself cannot spin.
    std::vector<std::shared_ptr<Timer>> due;
    for (const auto& t : q.timers) {
        if (t->active && t->due <= Now(*t)) due.push_back(t);
    }
    // Frame timers count frames, not seconds: they sort as due now.
    const auto key = [](const Timer& t) { return t.frames ? Clock::GameTime().count() : t.due; };
    std::sort(due.begin(), due.end(), [&key](const auto& a, const auto& b) {
        return key(*a) != key(*b) ? key(*a) < key(*b) : a->order < b->order;
    });
    for (const auto& t : due) {
        for (int ticks = 0; t->active && t->due <= Now(*t); ++ticks) {
            if (t->period == 0) {
                auto call = std::move(t->call);
                Subscription binding = t->binding;
                binding.Dispose();
                RunGuarded(call, "a timer");
                break;
            }
            if (ticks == kMaxCatchUpTicks) {
                t->due = Now(*t) + t->period;
                break;
            }
            t->due += t->period;
            auto call = t->call;  // the call may end its own timer
            RunGuarded(call, "a timer");
        }
    }
    std::erase_if(q.timers, [](const auto& t) { return !t->active; });
}

std::size_t MainThread::PendingCount() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    std::size_t n = 0;
    for (const auto& t : q.tasks) n += !t.state || t.state->active ? 1 : 0;
    for (const auto& t : q.timers) n += t->active ? 1 : 0;
    return n;
}

}  // namespace sr
