/*
 * Checks how the pet manager merges the configured pets with the state the server sends: which
 * pets exist, which one is selected, when a level-up is announced, and when an activation runs
 * out. Each test builds a state, pushes it as a message and reads the manager's statics;
 * time-based results also need the clock moved and frames run. Level-ups are gathered through an
 * event subscription, so repeats can be counted.
 */
#include "meta/pets/pet_manager.h"

#include <gmock/gmock.h>

#include "config/records/m_pet.h"
#include "meta/pets/pet.h"
#include "meta_fixture.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using ::testing::ElementsAre;

class PetStateTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LiveRoot("Managers").Add<PetManager>();
        Frames(1);
        PetManager::LevelUp.Subscribe(_scope, [this](const std::string& id) { levelUps.push_back(id); });
    }
    // An empty current id means no selection. Food is set to 1 throughout, so these tests do not
    // cover a lack of it.
    static Velmora::Protocol::PetControl State(int xp, const std::string& current = {}) {
        Velmora::Protocol::PetControl state;
        state.SetXp(xp);
        state.SetFood(1);
        state.SetCurrent(current);
        return state;
    }
    static void AddPet(Velmora::Protocol::PetControl& state, const std::string& id, int level) {
        // Entries are appended to the given state, so a state that is pushed again still carries
        // the pets added earlier.
        auto* pet = state.Items().Add();
        pet->SetId(id);
        pet->SetLevel(level);
    }
    std::vector<std::string> levelUps;
};

TEST_F(PetStateTest, ThePetsAreTheVisibleConfiguredOnesInOrderAndTheSelectionMustBeKnown) {
    std::vector<std::string> ids;
    // The ghost has cabin 999 in the configuration and is left out; the others keep their
    // configured order.
    for (const auto& pet : PetManager::Items) ids.push_back(pet->Id());
    EXPECT_THAT(ids, ElementsAre("parrot", "raccoon", "doggy"));

    auto state = State(0, "ghost");
    AddPet(state, "ghost", 1);
    AddPet(state, "parrot", 1);
    Push(Messages::Pets, state);
    EXPECT_EQ(PetManager::Current, nullptr) << "a hidden pet is no pet of the player";
    EXPECT_TRUE(PetManager::Get("parrot")->IsBought);
    EXPECT_FALSE(PetManager::Get("raccoon")->IsBought);
    // The raccoon is not among the sent pets and so is not bought, yet it can be selected: the
    // selection only has to name a listed pet.
    state.SetCurrent("raccoon");
    Push(Messages::Pets, state);
    ASSERT_NE(PetManager::Current, nullptr);
    EXPECT_EQ(PetManager::Current->Id(), "raccoon");
}

TEST_F(PetStateTest, LevelUpsFireOncePerGrowthAndTheTopLevelIsNeverUpgradable) {
    auto state = State(500, "parrot");
    AddPet(state, "parrot", 3);  // from level 1 to 3 at once
    Push(Messages::Pets, state);
    // A jump over two levels is announced once. Level 3 is the last configured row, so there is no
    // next level, however much experience there is.
    EXPECT_THAT(levelUps, ElementsAre("parrot"));
    const Pet& parrot = *PetManager::Get("parrot");
    EXPECT_EQ(parrot.Level->Level, 3);
    EXPECT_EQ(parrot.NextLevel, nullptr);
    EXPECT_FALSE(PetManager::CanUpgrade) << "the only owned pet is at the top";

    // The raccoon comes in at level 1, and the 500 experience covers the 50 of the second row, so
    // an upgrade becomes possible. The parrot is sent again at level 3, which is no growth and
    // raises nothing.
    AddPet(state, "raccoon", 1);
    Push(Messages::Pets, state);
    EXPECT_TRUE(PetManager::CanUpgrade);
    EXPECT_THAT(levelUps, ElementsAre("parrot"));

    // A drop forgets the selection and flags; the pets keep their levels and ownership.
    Corvex::Client::OnDisconnect.Raise();
    EXPECT_EQ(PetManager::Current, nullptr);
    EXPECT_FALSE(PetManager::CanUpgrade);
    EXPECT_FALSE(PetManager::RxData().HasValue());
    EXPECT_EQ(PetManager::Get("parrot")->Level->Level, 3);
    EXPECT_TRUE(PetManager::Get("parrot")->IsBought);
}

TEST_F(PetStateTest, TheFreeActivationWaitsForItsTimeAndTheActivationCountsDown) {
    auto state = State(0, "parrot");
    // Both times are in milliseconds: the activation of 30'000 shows as 30 seconds, and the free
    // one at 60'000 is still ahead.
    state.SetFreeActivateTime(60'000);
    state.SetExpireAt(30'000);
    AddPet(state, "parrot", 1);
    state.Items().Mutable(0)->SetExpireAt(30'000);
    Push(Messages::Pets, state);
    EXPECT_FALSE(PetManager::CanFreeActivate.Get());
    EXPECT_EQ(PetManager::Duration.Get(), std::chrono::seconds(30));

    // After 31 seconds the activation is over, but the 60 seconds for the free one are not; the
    // next 30 bring the total to 61 and open it. Frames must run after each step for the values to
    // be worked out again.
    clock->Advance(std::chrono::seconds(31));
    Frames(10);
    // A finished countdown is an empty optional, not zero seconds.
    EXPECT_EQ(PetManager::Duration.Get(), std::nullopt);
    EXPECT_FALSE(PetManager::Get("parrot")->DurationTime);
    EXPECT_FALSE(PetManager::CanFreeActivate.Get());
    clock->Advance(std::chrono::seconds(30));
    Frames(10);
    EXPECT_TRUE(PetManager::CanFreeActivate.Get());

    state.SetFreeActivateTime(0);
    Push(Messages::Pets, state);
    EXPECT_TRUE(PetManager::CanFreeActivate.Get());
}

}  // namespace
}  // namespace sr::testing
