/*
 * Steps a Wheel by hand in fixed 0.02 s ticks and checks where its pictures land, how far it moves
 * in one step and what it reports on settling. The fixture builds and initialises one reel, then
 * counts stops through an onStop subscription. Tests call SpinFor, then StopSpin, then
 * StepUntilStopped, which runs until that count leaves zero. The count and the recorded extremes
 * are members, so a test that stops the reel repeatedly has to reset those it reads. The last test
 * needs no reel: it checks the stop type and time that SlotMachineAssistStop::Choose gives each of
 * three reels.
 */
#include "slot/wheel.h"

#include <cmath>

#include "slot/slot_machine_assist_stop.h"
#include "slot_fixture.h"

namespace sr::testing {

namespace {

constexpr float kStep = 0.02f;

/// One reel on its own, stepped like the machine steps it.
class WheelTest : public EngineTest {
protected:
    void SetUp() override {
        Node& root = LiveRoot();
        BuildReel(root, wheel, 0);
        items = NineSymbols();
        wheel.Init(items);
        // Both heights are read after Init, so they describe the reel as it rests before its first
        // spin.
        rest = Height();
        line = wheel._middle->WorldPosition().y;
        wheel.onStop.Subscribe(scope, [this] { ++stops; });
    }
    [[nodiscard]] float Height() const { return wheel._pivot->WorldPosition().y; }
    float rest = 0;
    float line = 0;
    /// Steps until the reel settles, recording the largest move of one step.
    void StepUntilStopped(int limit = 2000) {
        // A count left over from an earlier stop would skip this loop entirely. The limit is 2000
        // * 0.02 = 40 simulated seconds, so a reel that never settles shows as a count of 0 and
        // not as a hang.
        for (int i = 0; i < limit && stops == 0; ++i) {
            const float before = Height();
            wheel.FixedStep(kStep);
            largestStep = std::max(largestStep, std::abs(Height() - before));
            lowestBelowLine = std::min(lowestBelowLine, PayLineSymbolHeight());
        }
    }
    /// Height of the target's picture over the pay line.
    [[nodiscard]] float PayLineSymbolHeight() const {
        for (const auto& item : wheel.Slots())
            if (item.SlotType() == target) return item.ItemRect().WorldPosition().y - line;
        return 0;
    }
    void SpinFor(int steps) {
        wheel.StartSpin();
        for (int i = 0; i < steps; ++i) wheel.FixedStep(kStep);
    }

    Wheel wheel;
    std::vector<SlotMachineItem> items;
    int stops = 0;
    float largestStep = 0;
    float lowestBelowLine = 1e9f;
    SlotType target = SlotType::Fuel;
    Scope scope;
};

}  // namespace

TEST_F(WheelTest, EveryStopTypeLandsTheTargetOnThePayLineMovingLessThanASpacingAStep) {
    struct Case {
        Wheel::TypeAssist type;
        float time;
    };
    for (const Case c :
         {Case{Wheel::TypeAssist::Quick, 0.1f}, Case{Wheel::TypeAssist::Quick, 0.3f},
          Case{Wheel::TypeAssist::Mid, 0.54f}, Case{Wheel::TypeAssist::Mid, 0.8f}, Case{Wheel::TypeAssist::Slow, 1.37f},
          Case{Wheel::TypeAssist::Slow, 1.6f}, Case{Wheel::TypeAssist::SlowOver, 1.6f}}) {
        for (SlotType t : {SlotType::Fuel, SlotType::Coin, SlotType::CoinPack}) {
            // One reel goes through all 21 runs without a new Init, so each run starts from where
            // the last one landed.
            target = t;
            stops = 0;
            largestStep = 0;
            SpinFor(37);
            wheel.StopSpin(SlotMachineDatabase::First(items, t), c.time, c.type);
            StepUntilStopped();
            ASSERT_EQ(stops, 1) << int(c.type);
            EXPECT_EQ(wheel.OnPayLine(), t) << int(c.type) << " " << c.time;
            EXPECT_NEAR(PayLineSymbolHeight(), 0, 0.01f) << int(c.type);
            EXPECT_LT(largestStep, kSpacing) << int(c.type) << " " << c.time;
            EXPECT_EQ(wheel.Speed(), 0);
        }
    }
}

TEST_F(WheelTest, AQuickStopDipsBelowTheLineAndBouncesBack) {
    SpinFor(20);
    wheel.StopSpin(SlotMachineDatabase::First(items, target), 0.3f, Wheel::TypeAssist::Quick);
    StepUntilStopped();
    // Heights below the line are negative, so the dip has to exceed a tenth of the symbol spacing.
    EXPECT_LT(lowestBelowLine, -0.1f * kSpacing);
    EXPECT_NEAR(PayLineSymbolHeight(), 0, 0.01f);
}

TEST_F(WheelTest, StartingAgainRebasesTheStripWithoutMovingAPicture) {
    for (int round = 0; round < 3; ++round) {
        SpinFor(150);
        wheel.StopSpin(SlotMachineDatabase::First(items, target), 0.8f, Wheel::TypeAssist::Mid);
        stops = 0;
        StepUntilStopped();
    }
    std::vector<float> before;
    for (const auto& item : wheel.Slots()) before.push_back(item.ItemRect().WorldPosition().y);
    // No step runs between the two readings, so a difference could only come from StartSpin. The
    // pivot goes back to 0 while the pictures keep their world heights, so the slots take over its
    // offset.
    wheel.StartSpin();
    std::size_t i = 0;
    for (const auto& item : wheel.Slots()) EXPECT_NEAR(item.ItemRect().WorldPosition().y, before[i++], 0.01f);
    EXPECT_NEAR(wheel._pivot->AnchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(wheel.Slots().size(), std::size_t(kStripLength));
}

TEST_F(WheelTest, AReelAtRestIgnoresAStopRequest) {
    wheel.StopSpin(SlotMachineDatabase::First(items, target), 0.3f, Wheel::TypeAssist::Quick);
    // 200 steps are 4 seconds, far longer than the 0.3 asked for.
    for (int i = 0; i < 200; ++i) wheel.FixedStep(kStep);
    EXPECT_EQ(stops, 0);
    EXPECT_NEAR(Height(), rest, 0.01f);
}

TEST(SlotMachineAssistStop, ChoosesStopsByChance) {
    using T = Wheel::TypeAssist;
    struct Case {
        std::array<float, 3> chances;
        bool triple;
        bool autoSpin;
        std::array<T, 3> types;
        std::array<float, 3> times;
    };
    // A reel's plan does not follow from its own chance alone: with triple and autoSpin set, the
    // second reel's 5 gives Slow beside a first chance of 50, but Quick beside 10. The values
    // 19.99 and 20 sit on either side of the limit between Mid and Quick.
    const Case cases[] = {
        {{6.5f, 19.99f, 20}, false, false, {T::Mid, T::Mid, T::Quick}, {0.8f, 0.8f, 0.3f}},
        {{6.5f, 19.99f, 20}, true, false, {T::Slow, T::Mid, T::Quick}, {1.6f, 0.8f, 0.3f}},
        {{50, 5, 3}, true, true, {T::Quick, T::Slow, T::Quick}, {0.1f, 1.37f, 0.1f}},
        {{10, 5, 3}, true, true, {T::Mid, T::Quick, T::Quick}, {0.54f, 0.1f, 0.1f}},
        {{5, 5, 5}, false, true, {T::Quick, T::Quick, T::Quick}, {0.1f, 0.1f, 0.1f}},
    };
    for (const auto& c : cases) {
        const auto plans = SlotMachineAssistStop::Choose(c.chances, c.triple, c.autoSpin);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(plans[i]._typeAssist, c.types[i]) << c.chances[0] << " reel " << i;
            EXPECT_FLOAT_EQ(plans[i]._timeStop, c.times[i]) << c.chances[0] << " reel " << i;
        }
    }
}

}  // namespace sr::testing
