/*
 * Checks when the cabins raise their reminders. The first tests call the static rules with plain
 * values and need no scene. The others add the component to a live scene, push values through the
 * static streams of the tournament, sailrace and game managers, and read the resulting flags. That
 * static state outlives a test, so the tests empty the timers, pets and news they have set.
 */
#include "scenes/ship/interactive_cabin_triggers.h"

#include <gtest/gtest.h>

#include "config/records/m_pet.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "meta/pets/pet.h"
#include "meta/pets/pet_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/tournament/tournament_manager.h"
#include "session/game_manager.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using T = InteractiveCabinTriggers;
using Left = T::TimeLeft;

TEST(CabinTriggerRules, TimeAlertsFireJustInsideTheirWindowAndAnEmptyTournamentTimeKeepsTheFlag) {
    struct Case {
        Left left;
        bool tutorial, last, expected;
    };
    // The window is open at its far end: 6 h 59 min alerts, 7 h does not, even when the flag was
    // up before. The tutorial silences a time well inside the window. Without a time the result is
    // simply the last flag, whichever it was.
    const Case tournament[] = {
        {Left(7h - 1min), false, false, true}, {Left(7h), false, true, false},      {Left(6h), true, true, false},
        {std::nullopt, false, true, true},     {std::nullopt, false, false, false},
    };
    for (const auto& c : tournament) EXPECT_EQ(T::TournamentAlert(c.left, c.tutorial, c.last), c.expected);
    // The same open end applies at 24 h, but here a missing time lowers the alert instead of
    // keeping it.
    EXPECT_TRUE(T::SailraceAlert(Left(24h - 1min)));
    EXPECT_FALSE(T::SailraceAlert(Left(24h)));
    EXPECT_FALSE(T::SailraceAlert(std::nullopt));
}

TEST(CabinTriggerRules, TheWheelIsRecalledOnlyWhenNothingOnTheShipCanBePaid) {
    // The baseline that raises the reminder: room 4, 100 coins against a cheapest piece of 500,
    // and one premium spin left.
    const T::WheelCase stuck{4, 100, 500, false, false, 1, true};
    struct Case {
        const char* what;
        T::WheelCase wheel;
        bool last, expected;
    };
    // Edits a copy of the baseline, so each case shows only what differs from it and a failure
    // points at that condition.
    auto with = [&](auto edit) {
        T::WheelCase w = stuck;
        edit(w);
        return w;
    };
    // Coins equal to the price already count as enough, so 500 against 500 gives no reminder.
    // Either kind of spin will do: the free one serves with no premium spin left. In the last case
    // a million coins would lower the flag in room 4, yet room 3 returns the last value, true.
    const Case cases[] = {
        {"stuck with a premium spin", stuck, false, true},
        {"the wall at its top", with([](auto& w) { w.wallAtTop = true; }), false, false},
        {"the wall affordable", with([](auto& w) { w.wallAffordable = true; }), false, false},
        {"a piece affordable", with([](auto& w) { w.money = 500; }), false, false},
        {"nothing left to raise", with([](auto& w) { w.minPiecePrice = 0; }), false, false},
        {"no spin at all", with([](auto& w) { w.premiumSpins = 0; }), false, false},
        {"the free spin ready", with([](auto& w) { w.premiumSpins = 0, w.freeSpinWaits = false; }), false, true},
        {"room 3 keeps the flag", with([](auto& w) { w.room = 3, w.money = 1'000'000; }), true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(T::WheelReminder(c.wheel, c.last), c.expected) << c.what;
}

class CabinTriggersTest : public testing::EngineTest {
protected:
    // Runs the engine after adding the component, so that it is up before a test pushes values.
    // The node owns the component; the reference is only borrowed.
    T& Make() {
        T& triggers = LiveRoot("Crew").Add<T>();
        Frames();
        return triggers;
    }
    static Protocol::NewsItem News(sailrace::NewsType type, std::int64_t date) {
        Protocol::NewsItem item;
        item.set_player(7);
        item.set_type(type);
        item.set_date(date);
        return item;
    }
};

TEST_F(CabinTriggersTest, FollowsTheTimersAndADisconnectClearsEveryFlag) {
    T& triggers = Make();
    // Both times lie inside their windows, 2 h under 7 h and 3 h under 24 h, so each Set raises
    // its flag without a frame in between.
    TournamentManager::RxTimeToEnd.Set(Left(2h));
    SailraceManager::RxTimeToEnd.Set(Left(3h));
    EXPECT_TRUE(triggers.TournamentFinishAlert.Get());
    EXPECT_TRUE(triggers.SailraceFinishAlert.Get());
    SailraceManager::RxTimeToEnd.Set(std::nullopt);
    EXPECT_FALSE(triggers.SailraceFinishAlert.Get());

    // The tournament timer still holds 2 h here, so it is the disconnect that lowers the flag and
    // not a change of time.
    Corvex::Client::RxOnDisconnect.Execute();
    EXPECT_FALSE(triggers.TournamentFinishAlert.Get());
    // The timer that did not change since is read again when the game joins anew.
    Corvex::Client::RxOnCompleteJoin.Execute();
    EXPECT_TRUE(triggers.TournamentFinishAlert.Get());
    // The timer is static; left at 2 h it would reach the next test. The sailrace timer was
    // emptied above.
    TournamentManager::RxTimeToEnd.Set(std::nullopt);
}

TEST_F(CabinTriggersTest, AnIdlePetIsRecalledWhenTheLastRaidWentWithoutIt) {
    // The parrot, the raccoon and the dog, all bought and none running.
    std::vector<std::unique_ptr<MPet>> models;
    PetManager::Items.clear();
    // The order matters further down, where Items[1] is taken to be the raccoon.
    for (const char* id : {"parrot", "raccoon", "dog"}) {
        models.push_back(std::make_unique<MPet>(Json{{"id", id}}));
        PetManager::Items.push_back(std::make_unique<Pet>(*models.back()));
        PetManager::Items.back()->IsBought = true;
    }
    T& triggers = Make();

    auto attack = std::make_shared<Protocol::Attack>();
    // The parrot took part in this attack, so it is the one pet without a reminder below.
    attack->set_parrot(true);
    GameManager::OnAttack.Execute(attack);
    auto robbery = std::make_shared<Protocol::Robbery>();
    for (std::int64_t step : {1000, 0, 500}) robbery->add_steps(step);
    GameManager::OnRobbery.Execute(robbery);
    GameManager::News.Set({News(sailrace::NT_ROBBERY, 1)});
    // The events only supply the facts; the flags are read after this call has weighed them
    // against the pets.
    triggers.CheckFeedPetTriggers();
    EXPECT_FALSE(triggers.FeedParrot.Get());
    EXPECT_TRUE(triggers.FeedRaccoon.Get());
    EXPECT_TRUE(triggers.FeedDog.Get());

    // The same news again changes nothing; a new attack on top clears the dog's reason.
    GameManager::News.Force({News(sailrace::NT_ROBBERY, 1)});
    triggers.CheckFeedPetTriggers();
    EXPECT_TRUE(triggers.FeedDog.Get());
    // The newest item comes first, with the higher date.
    GameManager::News.Set({News(sailrace::NT_ATTACK, 2), News(sailrace::NT_ROBBERY, 1)});
    // The same message object is changed and sent again: now the last attack went without the
    // parrot, so its flag rises.
    attack->set_parrot(false);
    GameManager::OnAttack.Execute(attack);
    triggers.CheckFeedPetTriggers();
    EXPECT_FALSE(triggers.FeedDog.Get());
    EXPECT_TRUE(triggers.FeedParrot.Get());

    // A running pet needs no reminder.
    PetManager::Items[1]->DurationTime = 1;
    triggers.CheckFeedPetTriggers();
    EXPECT_FALSE(triggers.FeedRaccoon.Get());

    // The pets go while the models they were built from are still alive.
    PetManager::Items.clear();
    GameManager::News.Set({});
}

}  // namespace
}  // namespace sr
