/*
 * Plays whole spins on the fixture's three-reel machine and checks when the reels stop, what they
 * land on and how often a prize is claimed. Spin starts one, an executed
 * GameManager::DroppedResult plays the server's answer, and SlotMashineStopped reports the
 * landing. The machine then stays blocked until ShowedPrize, so a test that spins again after an
 * ordinary landing calls it first. The fixture's counters record what the machine sent and
 * reported.
 */
#include <set>

#include "slot/button_controller.h"
#include "slot_fixture.h"

namespace sr::testing {

namespace {
// All three pairs are needed: a line such as Coin, Fuel, Coin differs between neighbours and still
// repeats a symbol.
bool AllDifferent(const std::array<SlotType, 3>& line) {
    return line[0] != line[1] && line[1] != line[2] && line[0] != line[2];
}
}  // namespace

TEST_F(SlotTest, StopsNoSoonerThanHalfASecondAndAtOnceAfterThat) {
    struct Case {
        double answerAfter;
        double stopAfter;
    };
    // The stop comes at the later of the answer and half a second: an answer at 0.1 waits until
    // 0.5, and one at 2.0 is acted on at once.
    for (const Case c : {Case{0.1, 0.5}, Case{2.0, 2.0}}) {
        const Seconds spinAt = engine.Clock().time;
        controller->Spin();
        Run(Seconds{c.answerAfter});
        GameManager::DroppedResult.Execute(Row(SlotType::Coin, 3));
        RunUntilStopped();
        // SinceSpin dereferences this optional, so the test has to end here if no stop was
        // requested.
        ASSERT_TRUE(controller->StopRequestedAt());
        EXPECT_NEAR(SinceSpin(spinAt).count(), c.stopAfter, 0.05) << c.answerAfter;
        // Unblocks the machine for the second pass and raises OnComplete, which is counted below.
        controller->ShowedPrize();
        Frames();
    }
    EXPECT_EQ(spins, (std::vector<int>{1, 1}));
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(completed, 2);
}

TEST_F(SlotTest, LandsAMatchOnThePayLineAndClaimsItOnce) {
    controller->Spin();
    Run(Seconds{0.2});
    GameManager::DroppedResult.Execute(Row(SlotType::Energy, 3, 5));
    RunUntilStopped();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(Line(), (std::array{SlotType::Energy, SlotType::Energy, SlotType::Energy}));
    // The claim goes out when the reels land, before the prize has been shown; the three seconds
    // that follow would reveal a repeat.
    EXPECT_EQ(claims, 1);
    // The machine stays blocked until the result has been shown.
    EXPECT_TRUE(SlotMachineController::IsSpin());
    Run(Seconds{3});
    EXPECT_EQ(claims, 1);
    controller->ShowedPrize();
    EXPECT_FALSE(SlotMachineController::IsSpin());
}

TEST_F(SlotTest, WithoutAnAnswerStopsAfterFourSecondsOnThreeDifferentSymbols) {
    const Seconds spinAt = engine.Clock().time;
    controller->Spin();
    RunUntilStopped();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_NEAR(SinceSpin(spinAt).count(), 4.0, 0.05);
    EXPECT_EQ(stopped[0].CountSlots, 0);
    EXPECT_TRUE(AllDifferent(Line()));
    // The timeout's made-up result has a count of 0, so there is nothing to claim from the server.
    EXPECT_EQ(claims, 0);
    // Shown once, the next unanswered spin stops on the reset value: still nothing matches.
    controller->ShowedPrize();
    controller->Spin();
    RunUntilStopped();
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_EQ(stopped[1].SlotType, SlotType::TourCoin);
    EXPECT_TRUE(AllDifferent(Line()));
    EXPECT_EQ(claims, 0);
}

TEST_F(SlotTest, PartialMatchesShowExactlyTheirCountOfSymbols) {
    for (int count : {0, 1, 2}) {
        controller->Spin();
        // The answer arrives in the same frame as the spin, the earliest it can come.
        GameManager::DroppedResult.Execute(Row(SlotType::Shield, count));
        RunUntilStopped();
        const auto line = Line();
        EXPECT_EQ(std::count(line.begin(), line.end(), SlotType::Shield), count);
        std::set<SlotType> others;
        for (SlotType s : line)
            if (s != SlotType::Shield) others.insert(s);
        // A set drops duplicates, so two equal fillers would make it too small: a count of 1 needs
        // two different ones and a count of 0 needs three.
        EXPECT_EQ(others.size(), std::size_t(3 - count)) << count;
        controller->ShowedPrize();
    }
    // A single matching symbol already counts as a prize to claim; only the spin with a count of 0
    // sends nothing.
    EXPECT_EQ(claims, 2);
}

TEST_F(SlotTest, SpinsWithTheEnergyOfTheBetAndNotWithOneLess) {
    // This is exactly the price of one spin at bet 1. The fixture only records the request, so the
    // energy is lowered by hand further down.
    GameManager::Energy.Set(1);
    controller->Spin();
    EXPECT_EQ(spins.size(), 1u);
    GameManager::DroppedResult.Execute(Row(SlotType::Coin, 0));
    RunUntilStopped();
    controller->ShowedPrize();
    GameManager::Energy.Set(0);
    controller->Spin();
    EXPECT_EQ(spins.size(), 1u);
    // A refused spin must not leave the machine marked as spinning, or the button would stay
    // blocked with no result to release it.
    EXPECT_FALSE(SlotMachineController::IsSpin());
}

TEST_F(SlotTest, ALateShowedPrizeDoesNotFreezeTheNextSpin) {
    controller->Spin();
    GameManager::DroppedResult.Execute(Row(SlotType::Coin, 3));
    RunUntilStopped();
    controller->ShowedPrize();
    controller->Spin();
    Run(Seconds{0.3});
    // No result of the running spin has landed yet, so this call has to be ignored instead of
    // ending the spin.
    controller->ShowedPrize();  // a second call from the last result's display
    EXPECT_TRUE(SlotMachineController::IsSpin());
    GameManager::DroppedResult.Execute(Row(SlotType::Coin, 3));
    RunUntilStopped();
    EXPECT_EQ(stopped.size(), 2u);
    // Only the first ShowedPrize counts: the late one completed nothing, and the second result has
    // not been shown.
    EXPECT_EQ(completed, 1);
}

TEST_F(SlotTest, ADropMidStopLeavesNoCallbackIntoTheNextSpin) {
    controller->Spin();
    GameManager::DroppedResult.Execute(Row(SlotType::Coin, 3));
    // Half a second is the earliest stop, so at 0.7 the stopping has begun but the spin is not
    // over, as the loop still playing confirms.
    Run(Seconds{0.7});  // the first reel has been asked to stop
    EXPECT_TRUE(controller->LoopPlaying());
    // The drop ends the spin and silences the loop within this call, before another frame runs.
    Corvex::Client::OnDisconnect.Raise();
    EXPECT_FALSE(SlotMachineController::IsSpin());
    EXPECT_FALSE(controller->LoopPlaying());
    // Going through false makes the return to true a real change, whatever the flag held before.
    Corvex::Client::IsCompleteJoin.Set(false);
    Corvex::Client::IsCompleteJoin.Set(true);
    Frames();
    controller->Spin();
    GameManager::DroppedResult.Execute(Row(SlotType::Fuel, 3));
    RunUntilStopped();
    // The dropped spin never reports a stop, so the only entry belongs to the Fuel spin.
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].SlotType, SlotType::Fuel);
    EXPECT_EQ(Line(), (std::array{SlotType::Fuel, SlotType::Fuel, SlotType::Fuel}));
    // Gives a callback left over from the first spin time to fire; it would add a second stop.
    Run(Seconds{2});
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(SlotTest, RemembersTheBetSentWithTheSpin) {
    GameManager::Energy.Set(40);
    BetManager& bets = BetManager::Instance();
    while (bets.BetMultiplier() != 10) bets.ChangeMultiplier();
    controller->Spin();
    GameManager::Energy.Set(8);  // the answer's energy leaves 10 uncovered, so the bet falls back
    GameManager::DroppedResult.Execute(Row(SlotType::Coin, 3));
    RunUntilStopped();
    // The bet is fixed when the spin is sent, so the fall-back from 10 to 3 that the new energy
    // causes does not alter what this spin was played for.
    EXPECT_EQ(controller->SpinBet(), 10);
    EXPECT_EQ(bets.BetMultiplier(), 3);
    // The bet is then cycled back to 1, so that a raised bet is not carried on in the BetManager
    // singleton.
    controller->ShowedPrize();
    while (bets.BetMultiplier() != 1) bets.ChangeMultiplier();
}

TEST_F(SlotTest, ANoneResultStillEndsTheSpin) {
    controller->Spin();
    // The first type and the count look like three coins, but the second type is None. The test
    // never calls ShowedPrize, so the machine has to complete the spin by itself.
    GameManager::DroppedResult.Execute(std::make_shared<MDroppedResult>(SlotType::Coin, SlotType::None, 3, 0));
    RunUntilStopped();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(SlotMachineController::IsSpin());
}

}  // namespace sr::testing

namespace sr::testing {

TEST_F(SlotTest, RegainingFocusStopsTheReelsNoSoonerThanHalfASecond) {
    struct Case {
        double focusAfter;
        double stopAfter;
    };
    // No answer is ever given here. Focus at 0.2 still waits for the half second, while focus at
    // 3.0 stops the reels at once, a second ahead of the four-second limit for unanswered spins.
    for (const Case c : {Case{0.2, 0.5}, Case{3.0, 3.0}}) {
        const Seconds spinAt = engine.Clock().time;
        controller->Spin();
        Run(Seconds{c.focusAfter});
        // Focus has to be lost first for the next line to count as regaining it.
        engine.SetFocus(false);
        engine.SetFocus(true);
        RunUntilStopped();
        EXPECT_NEAR(SinceSpin(spinAt).count(), c.stopAfter, 0.05) << c.focusAfter;
        EXPECT_EQ(stopped.back().CountSlots, 0);
        controller->ShowedPrize();
    }
    EXPECT_EQ(claims, 0);
}

}  // namespace sr::testing
