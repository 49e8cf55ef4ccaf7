/*
 * Checks the replaceable clock, the frame clock and the random sources, along with the digests.
 * Clock and Random keep process-wide state, so each test installs the time or seed it depends on,
 * and exact results can be expected. Only the secure bytes and the GUID are judged by their form
 * or by being different.
 */
#include <numeric>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/random.h"

namespace sr {
namespace {

TEST(Clock, TicksCountFromYearOneAndTheSourceIsReplaceable) {
    auto manual = Clock::UseManual(kUnixEpochTicks);
    EXPECT_EQ(Clock::UnixSeconds(), 0);
    const CivilTime epoch = ToCivil(Clock::UtcNow());
    // The epoch was a Thursday, so dayOfWeek 4 means that days count from Sunday as 0.
    EXPECT_EQ((std::vector<int>{epoch.year, epoch.month, epoch.day, epoch.dayOfWeek}),
              (std::vector<int>{1970, 1, 1, 4}));
    EXPECT_EQ(ToCivil(0).year, 1);
    manual->Set(FromCivil({2024, 2, 29, 23, 59, 59}));
    // The offset affects local time alone: 23:59:59 on 29 February plus 180 minutes is 02:59:59 on
    // 1 March.
    manual->SetOffset(std::chrono::minutes(180));
    const CivilTime local = ToCivil(Clock::LocalNow());
    EXPECT_EQ((std::vector<int>{local.year, local.month, local.day, local.hour, local.minute}),
              (std::vector<int>{2024, 3, 1, 2, 59}));
    manual->Advance(std::chrono::hours(24));
    EXPECT_EQ(ToCivil(Clock::UtcNow()).day, 1);
    EXPECT_EQ(StartOfDay(Clock::UtcNow()), FromCivil({2024, 3, 1}));
    EXPECT_EQ(FromCivil({2024, 13, 1}), FromCivil({2025, 1, 1}));  // months roll over into years
    // A null source brings back the running clock, which the next line shows by a date past 2020.
    Clock::SetSource(nullptr);
    EXPECT_GT(Clock::UtcNow(), FromCivil({2020, 1, 1}));
}

// Game time adds 0.5 x 1, 1 x 0 and 1 x 2, which is 2.5; unscaled time adds 0.5, 1 and 1, which is
// also 2.5. The totals are absolute, so the test needs a frame clock that has not been stepped
// before.
TEST(Clock, GameTimeFollowsTheScaleAndUnscaledTimeDoesNot) {
    Clock::StepFrame(Seconds(0.5));
    Clock::SetTimeScale(0);
    Clock::StepFrame(Seconds(1));
    EXPECT_EQ(Clock::DeltaTime().count(), 0);
    Clock::SetTimeScale(2);
    Clock::StepFrame(Seconds(1));
    EXPECT_DOUBLE_EQ(Clock::GameTime().count(), 2.5);
    EXPECT_DOUBLE_EQ(Clock::UnscaledTime().count(), 2.5 + 0);
    EXPECT_DOUBLE_EQ(Clock::UnscaledDeltaTime().count(), 1);
    EXPECT_EQ(Clock::FrameCount(), 3);
}

TEST(Random, SeededSourcesRepeatAndRangesHoldTheirBounds) {
    Random::SetEngine(std::make_unique<SeededRandom>(42));
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) first.push_back(Random::Range(3, 7));
    // The upper bound of an integer range is exclusive: Range(3, 7) gives 3 to 6. An empty range
    // such as (5, 5) returns its lower bound.
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 3);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 6);
    Random::Engine().Seed(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Range(3, 7), first[i]);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float x = Random::Range(-1.0f, 1.0f);
        ASSERT_TRUE(x >= -1.0f && x <= 1.0f);
    }

    Random::SetShared(std::make_unique<SeededRandom>(7));
    std::vector<int> cards(20);
    std::iota(cards.begin(), cards.end(), 0);
    auto shuffled = cards;
    Random::Shuffle(shuffled);
    EXPECT_NE(shuffled, cards);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), cards.begin()));
    const std::string guid = NewGuid();
    // The fixed 4 and the digit from 8, 9, a or b are the version and variant marks of a random
    // UUID.
    EXPECT_THAT(guid, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(Random, DigestsMatchTheStandardVectors) {
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    const auto a = SecureRandomBytes(32);
    EXPECT_EQ(a.size(), 32U);
    EXPECT_NE(a, SecureRandomBytes(32));
}

}  // namespace
}  // namespace sr
