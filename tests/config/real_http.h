#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "base/main_thread.h"
#include "config/www_util.h"

namespace sr::test {

// The game's own HTTP client, whose answers come through the main thread's queue.
inline void UsePlatformClient() {
    WWWUtil::Http = nullptr;
}

// Runs the main thread's queue until `done` or a few seconds have passed.
inline void RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        MainThread::RunDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace sr::test
