/*
 * Checks the limited-offer rules directly, without a server: what an offer pays, when it is used
 * up and when it comes back. Both tests pass a player state, a small project document and an
 * explicit time into the rules, so days pass without waiting. BuyLimited changes the state in
 * place, and the other rule functions then read the result from it.
 */
#include "server/rules/limited_offers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr::server::test {
namespace {

using ::testing::ElementsAre;

// One room whose cheapest next piece costs 400, and a limited offer of each kind.
const auto kProject = nlohmann::ordered_json::parse(R"({
    "rooms": [{"upgrades": [{"data": [{"price": 1000}, {"price": 3000}]}, {"data": [{"price": 400}, {"price": 900}]}],
               "wallUpgrade": {"data": [{"price": 100}]}}],
    "limited": [
        {"id": "adsDynamic", "type": "Money", "count": 0, "limitType": "Daily", "limitCount": 2},
        {"id": "adsMoney", "type": "Money", "count": 2000, "limitType": "Daily", "limitCount": 1},
        {"id": "starter", "type": "Energy", "count": 10, "limitType": "Unique", "limitCount": 1}]})");

PlayerState Player() {
    PlayerState state;
    state.energyLimit = 50;
    // One part for each of the room's two upgrades. A fresh part stands below level 0, so its next
    // price is the first in its list.
    state.ship.pieces.assign(2, ShipPart{});
    return state;
}

TEST(LimitedOffers, GrantEachOfferUntilItsLimitAndRefuseUnknownOnes) {
    // One hour into a day, so adding 24 hours lands in the next one.
    const TimePoint day0{std::chrono::hours(24 * 300 + 1)};
    const TimePoint day1 = day0 + std::chrono::hours(24);
    struct Take {
        const char* offer;
        TimePoint when;
        std::int64_t coins;  // what it pays; 0 for a refusal unless `energy` is set
        int energy = 0;
    };
    // The rows share one player state, so their order matters. The dynamic offer has a count of 0
    // and pays by price: 400 / 2 = 200. The wall's 100 is left out, or it would pay 50.
    const Take takes[] = {
        {"adsDynamic", day0, 200},  // half the cheapest next piece
        {"adsDynamic", day0, 200},
        {"adsDynamic", day0, 0},  // the daily count is used up
        {"adsMoney", day0, 2000},
        {"adsMoney", day0, 0},
        {"starter", day0, 0, 10},
        {"starter", day1, 0},        // a unique offer never comes back
        {"adsDynamic", day1, 200},   // a daily one does, the next day
        {"no.such.offer", day1, 0},  // unknown
        {"", day1, 0},
    };
    PlayerState state = Player();
    SeededRandom random(1);
    std::vector<std::string> usedUpOnDay0;
    for (const auto& take : takes) {
        // Taken once, before the first row of day1 changes the counts.
        if (take.when == day1 && usedUpOnDay0.empty()) usedUpOnDay0 = CompleteOffers(state, kProject, day0);
        const PlayerState before = state;
        const auto bought = BuyLimited(state, kProject, take.offer, random, take.when);
        const bool paid = take.coins > 0 || take.energy > 0;
        EXPECT_EQ(bought.has_value(), paid) << take.offer;
        EXPECT_EQ(state.money - before.money, take.coins) << take.offer;
        EXPECT_EQ(state.energy - before.energy, take.energy) << take.offer;
        if (!paid) {
            EXPECT_EQ(state, before) << take.offer << ": a refusal changes nothing";
        }
        if (std::string(take.offer) == "adsMoney") {
            EXPECT_EQ(AdsOffer(state, kProject, take.when).money, 0) << "a video pays the same limited offer";
        }
    }
    EXPECT_THAT(usedUpOnDay0, ElementsAre("adsDynamic", "adsMoney", "starter"));
    // On day1 adsDynamic has used 1 of 2 and adsMoney 0 of 1, so only the unique offer is
    // complete.
    EXPECT_THAT(CompleteOffers(state, kProject, day1), ElementsAre("starter"));
}

TEST(LimitedOffers, TheAdFundedCoinsFollowTheCheapestPieceAndStopWhenNothingIsLeftToBuild) {
    const TimePoint now{std::chrono::hours(24 * 300)};
    PlayerState state = Player();
    SeededRandom random(1);
    state.ship.pieces[1].level = 0;  // the 400 piece is built: next 900 for it, 1000 for the other
    // The smaller next price counts: 900 / 2 = 450, not 1000 / 2 = 500.
    EXPECT_EQ(DynamicOfferMoney(state, kProject), 450);
    // Level 1 is the last entry of both price lists, so neither piece has a next price.
    state.ship.pieces[0].level = 1;
    state.ship.pieces[1].level = 1;
    EXPECT_EQ(DynamicOfferMoney(state, kProject), 0);
    const PlayerState built = state;
    EXPECT_FALSE(BuyLimited(state, kProject, "adsDynamic", random, now));
    EXPECT_EQ(state, built) << "nothing paid, nothing counted";
    EXPECT_EQ(LimitedLeft(state, kProject["limited"][0], now), 2);
}

}  // namespace
}  // namespace sr::server::test
