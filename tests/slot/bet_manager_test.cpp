/*
 * Checks the bets a player can cycle through at a given energy, and the symbols drawn for the
 * three reels. The bet cases load a small bracket table, set the energy on GameManager and read
 * the answer back from the BetManager singleton, whose bet lasts from one step to the next. The
 * generator case runs without that fixture, on plain values.
 */
#include "config/records/m_dropped_result.h"
#include "slot/slot_machine_generator.h"
#include "slot_fixture.h"

namespace sr::testing {

namespace {
class BetTest : public EngineTest {
protected:
    void SetUp() override {
        // Energy below 20 lies under every bracket, and the last two brackets offer no extra bets
        // in two different ways: an empty list and a list of zeros.
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {"bet": [
            {"minEnergy": 20, "maxEnergy": 29, "count": [5, 10]},
            {"minEnergy": 30, "maxEnergy": 39, "count": []},
            {"minEnergy": 40, "maxEnergy": 49, "count": [0, 0]}]}})")));
    }
    static std::vector<int> Cycle(int energy, int presses) {
        GameManager::Energy.Set(energy);
        // Pressing on until the bet is 1 gives each sequence the same start, whatever bet the call
        // before it left behind.
        BetManager& bets = BetManager::Instance();
        while (bets.BetMultiplier() != 1) bets.ChangeMultiplier();
        std::vector<int> seen;
        for (int i = 0; i < presses; ++i) {
            bets.ChangeMultiplier();
            seen.push_back(bets.BetMultiplier());
        }
        return seen;
    }
};
}  // namespace

TEST_F(BetTest, CyclesThroughTheBetsTheEnergyAllows) {
    EXPECT_EQ(Cycle(5, 4), (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(Cycle(25, 5), (std::vector<int>{2, 3, 5, 10, 1}));
    EXPECT_EQ(BetManager::NewMaxBet.Get(), 10);
    // Brackets without extra bets count as none.
    for (int energy : {35, 45}) {
        // With no presses asked for and the bet already at 1, the energy change alone has to bring
        // NewMaxBet down from 10 to 0.
        Cycle(energy, 0);
        EXPECT_EQ(BetManager::NewMaxBet.Get(), 0) << energy;
    }
}

TEST_F(BetTest, AfterASpinKeepsACoveredBetAndFallsBackFromAnUncoveredOne) {
    BetManager& bets = BetManager::Instance();
    struct Case {
        int energyAfter;
        int bet;
    };
    // The bet is measured against the energy itself and not against the bracket: 19 and 30 offer
    // no bet of 10 in the cycle, yet both still pay for one. Only 8 is short of it and drops the
    // bet to 3.
    for (const Case c : {Case{25, 10}, Case{30, 10}, Case{8, 3}, Case{19, 10}}) {
        // The energy has to be back at 25 before the loop, since 10 is in the cycle there; at an
        // energy that does not offer it the loop would not end.
        GameManager::Energy.Set(25);
        while (bets.BetMultiplier() != 10) bets.ChangeMultiplier();
        GameManager::Energy.Set(c.energyAfter);
        bets.Check();
        EXPECT_EQ(bets.BetMultiplier(), c.bet) << c.energyAfter;
    }
    // The last bracket at or below the energy gives the fall-back; an empty one gives 3.
    GameManager::Energy.Set(35);
    // 35 lies in the empty 30 to 39 bracket, but the 10 comes from the 20 to 29 bracket before it.
    EXPECT_EQ(bets.FindNewMaxBet(), 10);
    GameManager::Energy.Set(45);
    EXPECT_EQ(bets.FindNewMaxBet(), 3);
}

TEST(SlotMachineGenerator, FillsTheOtherReelsWithDifferentNonCoinSymbols) {
    for (SlotType type : {SlotType::Coin, SlotType::Energy, SlotType::CoinPack}) {
        for (int count : {0, 1, 2, 3, 4}) {
            for (int round = 0; round < 20; ++round) {
                const auto line = SlotMachineGenerator().Generate(MDroppedResult(type, type, count, 0));
                const int shown = int(std::count(line.begin(), line.end(), type));
                // A count of 4 is capped at the three reels, and a count of 0 means the symbol
                // must not turn up even as a filler.
                EXPECT_EQ(shown, std::min(count, 3)) << int(type) << " x" << count;
                std::vector<SlotType> others;
                for (SlotType s : line) {
                    if (s == type) continue;
                    EXPECT_NE(s, SlotType::Coin);
                    EXPECT_NE(s, SlotType::CoinPack);
                    EXPECT_NE(s, SlotType::TourCoin);
                    // Each filler is looked up among the earlier ones before it is added, so a
                    // count of 0 demands three distinct symbols.
                    EXPECT_EQ(std::count(others.begin(), others.end(), s), 0);
                    others.push_back(s);
                }
            }
        }
    }
}

}  // namespace sr::testing
