/*
 * Small checks of random picks, text case, time conversion, quad geometry and reactive filters. A
 * random source that counts its draws replaces the usual engine, so the test can see when no draw
 * is made.
 */
#include <gtest/gtest.h>

#include "base/lifetime.h"
#include "base/random.h"
#include "base/reactive.h"
#include "config/quad_utils.h"
#include "config/random_util.h"
#include "config/rx_util.h"
#include "config/string_utils.h"

namespace sr {
namespace {

// Counts the draws, so a test can tell whether one was made.
class CountingRandom final : public RandomSource {
public:
    // The counter stays with the caller because ownership of the engine moves into Random, out of
    // the test's reach.
    explicit CountingRandom(int* draws) : _draws(draws) {}
    std::uint64_t Next() override {
        ++*_draws;
        return 7;
    }
    void Seed(std::uint64_t) override {}

private:
    int* _draws;
};

TEST(SmallUtilities, PickShuffleCaseAndTimeAsSpecified) {
    int draws = 0;
    Random::SetEngine(std::make_unique<CountingRandom>(&draws));
    // With a single element there is nothing to choose, so no draw may be spent. An empty list
    // gives no value.
    EXPECT_EQ(RandomUtil::RandomGet(std::vector<int>{5}), 5);
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(RandomUtil::RandomGet(std::vector<int>{}));
    std::vector<int> list{1, 2, 3, 4};
    RandomUtil::Shuffle(list);
    // Sorting removes the order, so this checks only that the shuffle neither loses nor repeats an
    // element.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));

    EXPECT_EQ(StringUtils::FirstLetterToUpper("a"), "A");
    EXPECT_EQ(StringUtils::FirstLetterToUpper("ab"), "Ab");
    EXPECT_EQ(StringUtils::FirstLetterToUpper(std::nullopt), std::nullopt);
    // One day is 86,400,000 milliseconds, or 864,000,000,000 ticks of 100 nanoseconds.
    EXPECT_EQ(DateTimeUtil::ToDateTime(86'400'000) - DateTimeUtil::ToDateTime(0), 864'000'000'000);

    const Quad quad = QuadUtils::GetBillboardNotRotatedQuad({10, 20}, {1, 2}, Color{}, {0, 0, 1, 1});
    // {1, 2} acts as half the size: 10 - 1 = 9 and 20 + 2 = 22.
    EXPECT_EQ(quad[1].position, glm::vec3(9, 22, 0));
    EXPECT_EQ(quad[3].uv, glm::vec2(1, 0));
    // The 1 and 0 act as sine and cosine of a quarter turn: (1, 0) turns to (0, 1), and adding (5,
    // 5) gives (5, 6).
    EXPECT_EQ(QuadUtils::GetRotatedAndMovedPoint({1, 0}, 1, 0, {5, 5}), glm::vec2(5, 6));
}

TEST(RxUtil, PassesOnlyPresentValuesAndTheAskedTruth) {
    Reactive<std::optional<int>> amount(std::nullopt);
    Reactive<bool> ready(false);
    Scope scope;
    std::vector<int> amounts;
    std::vector<bool> falses;
    RxUtil::Safe(Observable<std::optional<int>>::From(amount)).Subscribe(scope, [&](int v) { amounts.push_back(v); });
    RxUtil::IsFalse(Observable<bool>::From(ready)).Subscribe(scope, [&](bool v) { falses.push_back(v); });
    for (auto value : {std::optional<int>(3), std::optional<int>(), std::optional<int>(4)}) amount.Set(value);
    ready.Set(true);
    ready.Set(false);
    EXPECT_EQ(amounts, (std::vector<int>{3, 4}));
    // The first false is the value held at subscription, the second comes after the true that was
    // filtered out.
    EXPECT_EQ(falses, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace sr
