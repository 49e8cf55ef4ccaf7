#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/lifetime.h"
#include "base/main_thread.h"

namespace sr {

/// Each test gets a data folder of its own, and frames to run the main thread's queue.
class ServicesTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("sailrace-services-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(_folder);
        SetDataFolder(_folder);
    }
    void TearDown() override {
        SetDataFolder({});
        std::filesystem::remove_all(_folder);
    }

    /// One frame of the main thread's queue.
    static void Frame() { MainThread::RunDue(); }
    /// Frames until the queue is empty (a bound keeps a looping task from hanging the test).
    static void Settle() {
        for (int i = 0; i < 20 && MainThread::PendingCount() > 0; ++i) MainThread::RunDue();
    }

    std::filesystem::path _folder;
    /// Owns the test's own subscriptions.
    Scope _scope;
};

}  // namespace sr
