/*
 * Checks the timer that opens a connect offer for a while and then keeps it shut, and the choice
 * of event for a store product. The timer takes the current time as an argument and its state goes
 * through Save and Load as text, so the tests can probe exact instants and damaged saves.
 */
#include <gtest/gtest.h>

#include "session/analyst.h"
#include "session/connect_offer_timer.h"

namespace sr {
namespace {

// Times are in ticks of which ten million make a second, so a minute is 600,000,000 ticks.
constexpr std::int64_t kMinute = 60LL * 10'000'000;

TEST(ConnectOfferTimer, OpensForItsActionTimeThenWaitsBeforeOpeningAgain) {
    ConnectOfferTimer timer;
    const std::int64_t start = 1'000 * kMinute;
    EXPECT_FALSE(timer.IsActive(start));
    ASSERT_TRUE(timer.Reset("1_cntfbnomoney", start));
    EXPECT_EQ(timer.Tag(), "1_cntfbnomoney");

    const std::int64_t end = start + ConnectOfferTimer::kActionTicks;
    struct Case {
        std::int64_t now;
        bool active;
        bool opens;  // whether a new trigger opens it at that instant
    };
    // The end is exclusive: the offer is active at end - 1 and closed at end. The waiting time
    // counts from the end, not from the start, and a trigger works again on its very last tick.
    const Case cases[] = {
        {start + kMinute, true, false},
        {end - 1, true, false},
        {end, false, false},
        {end + ConnectOfferTimer::kRestartTicks - 1, false, false},
        {end + ConnectOfferTimer::kRestartTicks, false, true},
    };
    for (const auto& c : cases) {
        // Each case gets its own copy, so a Reset in one cannot affect the next, and each copy
        // also proves that the saved text restores the timer. IsActive has to be asked before
        // Reset, which may open the offer.
        ConnectOfferTimer copy = ConnectOfferTimer::Load(timer.Save());
        EXPECT_EQ(copy.IsActive(c.now), c.active) << c.now - start;
        EXPECT_EQ(copy.Reset("1_cntfbnoenergy", c.now), c.opens) << c.now - start;
        // A trigger while it runs keeps the tag it opened with.
        EXPECT_EQ(copy.Tag(), c.opens ? "1_cntfbnoenergy" : "1_cntfbnomoney");
    }
    EXPECT_EQ(timer.Left(end - kMinute), kMinute);
}

TEST(ConnectOfferTimer, ASavedStateThatDoesNotReadGivesAClosedOffer) {
    // Covers empty text, text that is not JSON, JSON that is not an object, and fields of the
    // wrong type. The timer must then behave as new, able to open even at time 0.
    for (const char* saved : {"", "not json", "[1,2]", R"({"action":"soon","restart":1.5})"}) {
        ConnectOfferTimer timer = ConnectOfferTimer::Load(saved);
        EXPECT_FALSE(timer.IsActive(0)) << saved;
        EXPECT_TRUE(timer.Reset("tag", 0)) << saved;
    }
}

TEST(Analyst, AStoreButtonReportsTheEventOfTheFirstFragmentItsProductHolds) {
    // A fragment counts wherever it stands in the product id, and a product that holds none gives
    // an empty event name.
    const std::pair<const char*, const char*> cases[] = {
        {"sailrace.energy.premium.1", "ui_energy_buy"},  // "energy" comes before "premium"
        {"sailrace.soft.2", "ui_coins_buy"},
        {"marlowind.ship.galleon", "ui_ship_buy"},
        {"offer.treasure.3", "Offers_triggered"},
        {"marlowind.pet.parrot", "ui_pets_buy"},
        {"quests.promo.1", "ui_questspromo_buy"},
        {"something.else", ""},
    };
    for (const auto& [product, event] : cases) EXPECT_EQ(Analyst::OfferEvent(product), event) << product;
}

}  // namespace
}  // namespace sr
