#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/fault.h"

namespace sr::testing {

/// A running engine for one test. A fault (an exception escaping a hook, handler or routine) fails the test
/// unless the test takes it from `faults`.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Faults::SetHandler([this](std::string_view place, std::string_view what) {
            faults.push_back(std::string(place) + ": " + std::string(what));
        });
    }
    ~EngineTest() override { Faults::SetHandler(nullptr); }
    void TearDown() override { EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults); }

    /// Runs frames of 1/30 s.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Step(Seconds{1.0 / 30});
    }
    /// Runs frames until `seconds` of game time have passed.
    void Run(Seconds seconds) {
        const Seconds end = engine.Clock().time + seconds;
        while (engine.Clock().time < end - Seconds{1e-9}) Frames();
    }
    /// A live scene with one root, for tests that need a place to build.
    Node& LiveRoot(const std::string& name = "Root") {
        Scene& scene = engine.NewScene("Test");
        Node& root = scene.AddRoot(name);
        scene.Activate();
        return root;
    }

    // Declared before the engine, so that destroy hooks at shutdown can still write to them.
    std::vector<std::string> faults;
    std::vector<std::string> journal;
    Engine engine;
};

}  // namespace sr::testing
