#include "engine/assets/asset_loader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/main_thread.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/pixel_decoder.h"

namespace sr {

namespace {

// Threads that work on loads side by side; the atlas reads at the start have threads of their own.
constexpr unsigned kLoadThreads = 4;

struct Job {
    std::function<void()> work;
    std::function<void()> finish;
    std::weak_ptr<const bool> ownerAlive;
    Owner* owner = nullptr;
    std::size_t ticket = 0;
    std::shared_ptr<bool> cancelled;
    bool done = false;  // worked; it waits for the loads before it to be handed on
};

/// A few loading threads with a queue each way. Decoding is the slow part, so loads are worked on side by side
/// (a ship's room pages, an atlas that waits for its read), and the main thread hears of them in the order they
/// were started: a later picture for the same place never lands before an earlier one.
class LoadQueue {
public:
    static LoadQueue& Instance() {
        static LoadQueue queue;
        return queue;
    }

    LoadQueue() {
        // Touching the main thread's queue first makes it outlive this one, which posts to it until it stops.
        (void)MainThread::PendingCount();
    }

    ~LoadQueue() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (auto& thread : _threads) thread.join();
    }

    void Push(std::shared_ptr<Job> job) {
        {
            std::lock_guard lock(_mutex);
            if (_threads.empty()) {
                const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kLoadThreads);
                for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { Work(); });
            }
            _order.push_back(job);
            _waiting.push_back(std::move(job));
            ++_pending;
        }
        _wake.notify_one();
    }

    void Delivered() {
        std::lock_guard lock(_mutex);
        --_pending;
    }

    void WaitIdle() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _order.empty(); });
    }

    std::size_t Pending() {
        std::lock_guard lock(_mutex);
        return _pending;
    }

    std::size_t Working() {
        std::lock_guard lock(_mutex);
        return _order.size();
    }

private:
    static void Finish(Job& job) {
        Instance().Delivered();
        if (*job.cancelled || job.ownerAlive.expired()) return;
        job.owner->Forget(job.ticket);
        job.finish();
    }

    void Work() {
        std::unique_lock lock(_mutex);
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            if (_stopping) return;
            auto job = std::move(_waiting.front());
            _waiting.pop_front();
            lock.unlock();
            if (!*job->cancelled) job->work();
            lock.lock();
            if (_stopping) return;
            job->done = true;
            // Hands on every worked load at the head, in the order they were started.
            while (!_order.empty() && _order.front()->done) {
                MainThread::Post([ready = _order.front()] { Finish(*ready); });
                _order.pop_front();
            }
            if (_order.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::shared_ptr<Job>> _waiting;  // not yet begun
    std::deque<std::shared_ptr<Job>> _order;    // begun or not, until handed on, in the order they were started
    std::size_t _pending = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace

void AssetLoader::Run(Owner& owner, std::function<void()> work, std::function<void()> finish) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->finish = std::move(finish);
    job->ownerAlive = owner.AliveFlag();
    job->owner = &owner;
    job->cancelled = std::make_shared<bool>(false);
    job->ticket = owner.Bind([cancelled = job->cancelled] { *cancelled = true; });
    LoadQueue::Instance().Push(std::move(job));
}

void AssetLoader::WaitIdle() {
    LoadQueue::Instance().WaitIdle();
}

std::size_t AssetLoader::Pending() {
    return LoadQueue::Instance().Pending();
}

std::size_t AssetLoader::Working() {
    return LoadQueue::Instance().Working();
}

void AssetLoader::LoadPixels(const std::string& address, Owner& owner, std::function<void(PixelImage&)> done,
                             Failed failed) {
    struct Result {
        PixelImage image;
        std::string error;
    };
    auto result = std::make_shared<Result>();
    Run(
        owner,
        [result, address] { result->image = PixelDecoder::DecodeFile(AssetPaths::Resolve(address), result->error); },
        [result, done = std::move(done), failed = std::move(failed)] {
            if (result->image.Empty()) {
                if (failed) failed(result->error);
            } else {
                done(result->image);
            }
        });
}

void AssetLoader::LoadText(const std::string& address, Owner& owner, std::function<void(std::string&)> done,
                           Failed failed) {
    struct Result {
        std::optional<std::string> text;
        std::string error;
    };
    auto result = std::make_shared<Result>();
    Run(
        owner,
        [result, address] {
            const auto file = AssetPaths::Resolve(address);
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                result->error = "cannot read " + file.string();
                return;
            }
            result->text.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        },
        [result, done = std::move(done), failed = std::move(failed)] {
            if (!result->text) {
                if (failed) failed(result->error);
            } else {
                done(*result->text);
            }
        });
}

}  // namespace sr
