/*
 * Checks the pet and card-collection rules directly on a PlayerState, with no server, a fixed
 * clock and a small project document. The rule functions change the state in place, and the tests
 * read it back mostly through ViewPets and ViewCards. Both pet tests call EnsurePets first, which
 * sets up the record that the other pet calls work on.
 */
#include <gtest/gtest.h>

#include "server/rules/collections.h"
#include "server/rules/pets.h"

namespace sr::server::test {
namespace {

const TimePoint kNow = FromUnixMs(1'800'000'000'000);

const nlohmann::ordered_json kProject = nlohmann::ordered_json::parse(R"({
  "chests": [{"id": "Chest.Collection.a", "model": 7}],
  "pets": [{"id": "parrot", "cabin": 0}, {"id": "ghost", "cabin": 999}, {"id": "doggy", "cabin": 4}],
  "petsLevel": [{"level": 1, "exp": 0, "durationTime": 30}, {"level": 2, "exp": 10, "durationTime": 45},
                {"level": 3, "exp": 25, "durationTime": 60}],
  "collections": [{"room": 0, "chest": 7, "items": [{"id": 1}, {"id": 2}]}, {"room": 1, "items": [{"id": 3}]}]
})");

TEST(ServerPets, OwnsReachedPetsAndActivatesOnlyWithFoodOrAfterTheCooldown) {
    PlayerState state;
    // A bare flag, not a record: EnsurePets has to replace it with an object before food and times
    // can be kept in it.
    state.features["pets"] = true;  // a profile that starts with pets
    EnsurePets(state, kProject);
    PetsView view = ViewPets(state, kNow);
    ASSERT_EQ(view.items.size(), 1u) << "the dog's cabin is not reached and the hidden pet is never listed";
    EXPECT_EQ(view.current, "parrot");
    EXPECT_FALSE(ActivatePet(state, kProject, "doggy", false, kNow));

    const int food = view.food;
    ASSERT_TRUE(ActivatePet(state, kProject, "parrot", false, kNow));
    view = ViewPets(state, kNow);
    EXPECT_EQ(view.food, food - 1);
    EXPECT_EQ(view.expireInMs, 30 * 60 * 1000);
    EXPECT_EQ(view.items[0].expireInMs, 30 * 60 * 1000) << "the pet carries the end as well";

    // With `true` the activation is the free one, which needs no food but starts a cooldown; it is
    // accepted even while the pet is still running.
    ASSERT_TRUE(ActivatePet(state, kProject, "parrot", true, kNow));
    EXPECT_FALSE(ActivatePet(state, kProject, "parrot", true, kNow + std::chrono::minutes(1))) << "cooling down";
    EXPECT_GT(ViewPets(state, kNow).freeInMs, 0);

    state.features["pets"]["food"] = 0;
    EXPECT_FALSE(ActivatePet(state, kProject, "parrot", false, kNow));
}

TEST(ServerPets, UpgradesMoveOnlyWhatTheNextLevelNeeds) {
    PlayerState state;
    EnsurePets(state, kProject);
    EXPECT_FALSE(UpgradePet(state, kProject, "parrot")) << "an empty pool";
    GainPetPool(state, false, 14);
    ASSERT_TRUE(UpgradePet(state, kProject, "parrot"));
    PetsView view = ViewPets(state, kNow);
    EXPECT_EQ(view.items[0].level, 2);
    EXPECT_EQ(view.xp, 4) << "the rest stays in the pool";
    // The call succeeds although the level stays: it moves what is left in the pool into the pet
    // as part payment. The pool goes 14 - 10 = 4, then 4 - 4 = 0.
    ASSERT_TRUE(UpgradePet(state, kProject, "parrot"));
    view = ViewPets(state, kNow);
    EXPECT_EQ(view.items[0].level, 2) << "4 more is not enough for level 3";
    EXPECT_EQ(view.xp, 0);
    GainPetPool(state, false, 100);
    ASSERT_TRUE(UpgradePet(state, kProject, "parrot"));
    EXPECT_EQ(ViewPets(state, kNow).items[0].level, 3);
    EXPECT_FALSE(UpgradePet(state, kProject, "parrot")) << "the top level";
}

TEST(ServerCards, ASetCompletesOnceWhenWholeAndPaysItsChest) {
    PlayerState state;
    GainCard(state, 1, 1);
    EXPECT_FALSE(CompleteCardSet(state, kProject, 0));
    GainCard(state, 2, 1);
    GainCard(state, 2, 1);
    const auto sets = ViewCards(state, kProject);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].cards.at(2), 2);
    // The set names its chest by model number, 7, and the answer is the id of the chest with that
    // model.
    EXPECT_EQ(CompleteCardSet(state, kProject, 0), "Chest.Collection.a");
    EXPECT_EQ(state.chests, std::vector<std::string>{"Chest.Collection.a"});
    EXPECT_FALSE(CompleteCardSet(state, kProject, 0)) << "a repeat";
    EXPECT_TRUE(ViewCards(state, kProject)[0].complete);
    GainCard(state, 3, 1);
    // The result separates an empty chest name from no value: the first means the set was
    // completed, the second that it was refused.
    EXPECT_EQ(CompleteCardSet(state, kProject, 1), "") << "a set without a chest completes all the same";
}

}  // namespace
}  // namespace sr::server::test
