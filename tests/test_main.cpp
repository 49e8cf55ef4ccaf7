#include <memory>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "base/log.h"
#include "expect_log.h"

namespace {

// Fails the running test on every logged error that the test does not expect (see expect_log.h).
class FailOnLoggedErrors : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        _scope = std::make_unique<sr::Scope>();
        sr::Log::Captured().Subscribe(*_scope, [](const sr::LogLine& line) {
            if (line.level != sr::LogLevel::Error) return;
            if (sr::ExpectLoggedErrors::Take(line.text)) return;
            ADD_FAILURE() << "logged error: " << line.text;
        });
    }
    void OnTestEnd(const testing::TestInfo&) override { _scope.reset(); }

private:
    std::unique_ptr<sr::Scope> _scope;
};

// The software GL driver is loaded and unloaded by the window layer; once unloaded, its few allocations that live
// until exit show as leaks of an unknown module, which no suppression can name. Keeping it loaded keeps its name.
void PinGraphicsDriver() {
    for (const char* driver :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    PinGraphicsDriver();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnLoggedErrors);
    return RUN_ALL_TESTS();
}
