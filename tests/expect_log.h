#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

/// While one lives, logged errors that contain one of its texts are expected and do not fail the test.
/// Each text is expected any number of times; `Count` tells how many matched.
class ExpectLoggedErrors {
public:
    explicit ExpectLoggedErrors(std::vector<std::string> texts) : _texts(std::move(texts)) {
        std::lock_guard lock(Mutex());
        Live().push_back(this);
    }
    ~ExpectLoggedErrors() {
        std::lock_guard lock(Mutex());
        std::erase(Live(), this);
    }
    ExpectLoggedErrors(const ExpectLoggedErrors&) = delete;
    ExpectLoggedErrors& operator=(const ExpectLoggedErrors&) = delete;

    [[nodiscard]] int Count() const { return _count.load(); }

    /// True when a live expectation takes the line.
    static bool Take(std::string_view line) {
        std::lock_guard lock(Mutex());
        for (auto* expectation : Live()) {
            for (const auto& text : expectation->_texts) {
                if (line.find(text) != std::string_view::npos) {
                    ++expectation->_count;
                    return true;
                }
            }
        }
        return false;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<ExpectLoggedErrors*>& Live() {
        static std::vector<ExpectLoggedErrors*> live;
        return live;
    }
    std::vector<std::string> _texts;
    std::atomic<int> _count = 0;
};

}  // namespace sr
