#include "meta/pets/pets_page.h"

#include <gmock/gmock.h>

#include "engine/widgets/label.h"
#include "meta/pets/pet_manager.h"
#include "meta/quests/quest_bar_controller.h"
#include "meta_fixture.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;

class PetViewsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Node& root = LiveRoot("Managers");
        root.Add<PetManager>();
        page = &root.AddChild("Page").Add<PetsPage>();
        page->_level = root.AddChild("Level").Add<Label>();
        page->_progressText = root.AddChild("Progress").Add<Label>();
        Frames(1);
    }
    void Feed(int food, std::int64_t expireAt, int xp = 0) {
        Velmora::Protocol::PetControl state;
        state.SetFood(food);
        state.SetXp(xp);
        state.SetCurrent("parrot");
        state.SetExpireAt(expireAt);
        auto* pet = state.Items().Add();
        pet->SetId("parrot");
        pet->SetLevel(1);
        MetaTest::Push(Messages::Pets, state);
        Frames(1);
    }
    PetsPage* page = nullptr;
};

TEST_F(PetViewsTest, TheBadgeCountsTheLastMinuteOfAnActivationAsAnAction) {
    struct Case {
        int food;
        std::int64_t expireAtMs;
        int count;
    };
    const Case cases[] = {
        {1, 0, 1},            // asleep with food
        {1, 30'000, 1},       // the last minute, food left: feeding again is worth a badge
        {1, 20 * 60'000, 0},  // well within an activation
        {0, 0, 0},            // nothing to feed with
    };
    for (const auto& c : cases) {
        Feed(c.food, c.expireAtMs);
        EXPECT_EQ(PetButton::NotificationCount(), c.count) << c.food << " food, " << c.expireAtMs << " ms left";
    }
}

TEST_F(PetViewsTest, APetWithoutALevelRowShowsBlankLevelTexts) {
    page->Activate();  // no state yet: nothing to send, nothing breaks
    page->Upgrade();
    EXPECT_FLOAT_EQ(PetsPage::Share(5, 0), 0) << "a row whose experience is 0 gives an empty bar";
    Velmora::Protocol::PetControl state;
    auto* pet = state.Items().Add();
    pet->SetId("parrot");
    pet->SetLevel(9);  // no such row
    MetaTest::Push(Messages::Pets, state);
    page->Refresh();
    EXPECT_EQ(page->_level->Text(), "");
    EXPECT_EQ(page->_progressText->Text(), "");
}

TEST_F(PetViewsTest, ALevelUpShowsThePetThatGrewEvenWhenAnotherIsSelected) {
    auto state = [](int raccoonLevel) {
        Velmora::Protocol::PetControl pets;
        pets.SetCurrent("parrot");
        for (const auto& [id, level] : {std::pair{"parrot", 3}, std::pair{"raccoon", raccoonLevel}}) {
            auto* pet = pets.Items().Add();
            pet->SetId(id);
            pet->SetLevel(level);
        }
        return pets;
    };
    MetaTest::Push(Messages::Pets, state(1));
    Frames(1);
    // The selected parrot is at the top level; the raccoon reaches level 2, whose row needs 50.
    MetaTest::Push(Messages::Pets, state(2));
    EXPECT_EQ(page->_progressText->Text(), "50/50") << "the full bar of the pet that grew";
    Run(Seconds{2});  // the level-up window opens without particles to restart: the pets have no pictures here
}

TEST(QuestBars, FillTheReachedShareAndAFullBarForNoTarget) {
    EXPECT_FLOAT_EQ(QuestBarController::Fill(150, 100), 1);
    EXPECT_FLOAT_EQ(QuestBarController::Fill(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(QuestBarController::Fill(3, 0), 1);
    EXPECT_FLOAT_EQ(QuestBarController::Fill(-2, 5), 0);
}

}  // namespace
}  // namespace sr::testing
