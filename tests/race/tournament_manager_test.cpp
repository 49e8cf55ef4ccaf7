/*
 * Feeds game profiles to the tournament manager and checks which tournament runs, which ladder
 * steps show and when a reached step holds the spins. A profile's control or a tournament chest
 * selects the model, activation asks for the art, and the progress bar claims a reached step once
 * popups allow it. The loader is replaced by one that only records requests, so a test decides
 * when art arrives and whether it fails. The first two tests need just the loaded configuration,
 * without any manager.
 */
#include "race/tournament/tournament_manager.h"

#include <gmock/gmock.h>

#include "config/records/m_project.h"
#include "config/records/m_tournament.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "protocol/message_ids.h"
#include "race/tournament/tournament_animate_progress_bar.h"
#include "race/tournament/tournament_steps.h"
#include "race_fixture.h"
#include "session/game_manager.h"
#include "ui/ui_navigation.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using ::testing::ElementsAreArray;

TEST(TournamentLadder, TheViewShowsTheCurrentStageAndItsFirstReachedStep) {
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(kRaceDocument)));
    const MTournamentSteps& ladder = *GameModel::Project->TournamentSteps[0];
    struct Case {
        int step;
        int coins;
        std::vector<int> items;
        float start;
        int completeIndex;
        int completeCount;
        int stages;
        bool final;
    };
    // A stage ends at a final step, so the ladder splits into 100 to 300 and 400 to 500. With 3
    // steps paid and 420 coins the second stage shows, starting at 300, and its step 400 is
    // reached but unpaid: index 0. With 4 paid and 450 coins nothing new is reached: index -1.
    // When all 5 are paid the last stage stays in view.
    const Case cases[] = {
        {0, 150, {100, 200, 300}, 0, 0, 0, 0, false},  {3, 420, {400, 500}, 300, 0, 0, 1, false},
        {4, 450, {400, 500}, 300, -1, 1, 1, false},    {5, 900, {400, 500}, 300, -1, 2, 2, true},
        {-2, 150, {100, 200, 300}, 0, 0, 0, 0, false},  // a negative paid count reads as none paid
    };
    for (const Case& c : cases) {
        Velmora::Protocol::TournamentControl control;
        control.SetStep(c.step);
        control.SetCoins(c.coins);
        const TournamentSteps view(ladder, control);
        std::vector<int> values;
        for (const auto* item : view.Items) values.push_back(item->Value);
        EXPECT_THAT(values, ElementsAreArray(c.items)) << "step " << c.step;
        EXPECT_EQ(view.Start, c.start) << "step " << c.step;
        EXPECT_EQ(view.CompleteIndex, c.completeIndex) << "step " << c.step;
        EXPECT_EQ(view.IsComplete, c.completeIndex >= 0) << "step " << c.step;
        EXPECT_EQ(view.CompleteCount, c.completeCount) << "step " << c.step;
        EXPECT_EQ(view.Steps, c.stages) << "step " << c.step;
        EXPECT_EQ(view.IsFinal, c.final) << "step " << c.step;
        // The maximum counts the steps of the whole ladder, not those of the stage shown.
        EXPECT_EQ(view.CollectedMax, 5);
    }

    Velmora::Protocol::TournamentControl control;
    // A ladder without steps has no stage to pick from; the view must come out empty instead of
    // reading a first step.
    const TournamentSteps empty(*GameModel::Project->TournamentSteps[1], control);
    EXPECT_TRUE(empty.Items.empty());
    EXPECT_FALSE(empty.IsComplete);
}

TEST(TournamentChests, ThePrizePlaceIsTheNumberAfterTheLastDotAndTheLongestIdEnds) {
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(kRaceDocument)));
    EXPECT_EQ(TournamentManager::PrizePlace("spring.3"), 3);
    // Without a dot, or with anything but a number after it, the place is 0. So is a number too
    // large for an int.
    EXPECT_EQ(TournamentManager::PrizePlace("spring"), 0);
    EXPECT_EQ(TournamentManager::PrizePlace("spring.x3"), 0);
    EXPECT_EQ(TournamentManager::PrizePlace("spring."), 0);
    EXPECT_EQ(TournamentManager::PrizePlace("spring.99999999999999"), 0);
    // This chest id holds both "t1" and "t10"; taking the first match would end the wrong
    // tournament.
    ASSERT_NE(TournamentManager::EndedBy("t10.3"), nullptr);
    EXPECT_EQ(TournamentManager::EndedBy("t10.3")->Id, "t10");
    EXPECT_EQ(TournamentManager::EndedBy("t1.3")->Id, "t1");
    EXPECT_EQ(TournamentManager::EndedBy("Chest.daily"), nullptr);
}

class TournamentStateTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        Node& root = LiveRoot("Managers");
        root.Add<GameManager>();
        root.Add<TournamentManager>();
        // Requests and their callbacks are stored in step, so pending.back() answers the latest
        // load. Nothing is delivered until a test calls it.
        TournamentManager::LoadBundle = [this](const std::string& address, auto done) {
            loads.push_back(address);
            pending.push_back(std::move(done));
        };
        Frames(1);
    }
    // An empty tournament id sends a profile without a control, which is how a tournament
    // vanishes. Otherwise the place is 4 and the time left one minute, unless a test reads
    // something else out of a chest.
    void Profile(const std::string& tournament, std::int64_t coins, int step, std::vector<std::string> chests = {},
                 const std::string& steps = "ladder") {
        Velmora::Protocol::GameProfile profile;
        profile.SetMoney(++_money);  // every profile differs
        for (auto& chest : chests) profile.Chests().Add(std::move(chest));
        if (!tournament.empty()) {
            auto* control = profile.MutableTournamentControl();
            control->SetId(tournament);
            control->SetCoins(coins);
            control->SetStep(step);
            control->SetPlace(4);
            control->SetSteps(steps);
            control->SetTimeOver(60'000);
        }
        Push(Messages::GameProfile, profile);
    }
    static auto Bundle(const std::string& id) {
        auto bundle = std::make_shared<TournamentBundle>();
        bundle->Id = id;
        return bundle;
    }

    std::vector<std::string> loads;
    std::vector<std::function<void(std::shared_ptr<TournamentBundle>)>> pending;
    std::int64_t _money = 0;
};

TEST_F(TournamentStateTest, AControlRunsTheTournamentAndAReachedStepHoldsSpinsOnlyWhileItRuns) {
    Profile("t1", 150, 0);
    EXPECT_TRUE(TournamentManager::IsActive.Get());
    EXPECT_EQ(TournamentManager::Coins.Get(), 150);
    EXPECT_EQ(TournamentManager::Place.Get(), 4);
    // A coin is worth the TourCoin prize in the model's rules: 5 for t1 and 7 for t10, so this
    // value also tells which model is held.
    EXPECT_EQ(TournamentManager::CoinsValue(), 5);
    ASSERT_TRUE(TournamentManager::TimeToEnd);
    // The control gives 60,000 milliseconds, and the manager adds a minute of its own.
    EXPECT_EQ(*TournamentManager::TimeToEnd - Clock::UtcNow(), Ticks(std::chrono::minutes(2)).count());
    EXPECT_TRUE(TournamentManager::StopsSpin()) << "step 100 is reached and unpaid";

    // The tournament ends with that step unpaid: the prize place shows and spins go on.
    Profile("t1", 150, 0, {"t10.3"});
    // The chest wins over the control in the same profile: the model changes to t10, the place is
    // read from the chest id and the coins fall to 0.
    EXPECT_TRUE(TournamentManager::IsActive.Get());
    EXPECT_EQ(TournamentManager::Model->Id, "t10") << "the longest id that the chest holds";
    EXPECT_EQ(TournamentManager::Place.Get(), 3);
    EXPECT_EQ(TournamentManager::Coins.Get(), 0);
    EXPECT_FALSE(TournamentManager::StopsSpin());

    Profile("", 0, 0);
    EXPECT_FALSE(TournamentManager::IsActive.Get());
    EXPECT_FALSE(TournamentManager::StopsSpin()) << "the kept view of a vanished tournament stops nothing";
    EXPECT_EQ(TournamentManager::CoinsValue(), 7) << "the model stays after deactivation";
}

TEST_F(TournamentStateTest, AStepReachedWithTheBarAlmostFullIsStillClaimed) {
    // The bar is a component of its own that reacts to the manager's state, so it has to be in the
    // scene, with a frame run, before the first profile.
    LiveRoot("Bar").Add<TournamentAnimateProgressBar>();
    Frames(1);
    // One coin short of a long stage's end leaves the bar a hair from full.
    Profile("t1", 1999, 0, {}, "long");
    // 1999 of 2000 fills 0.9995 of the bar. A bar that took this for full could miss the real step
    // that follows with the last coin.
    EXPECT_FALSE(TournamentAnimateProgressBar::IsBarVisible.Get());
    Profile("t1", 2000, 0, {}, "long");
    ASSERT_TRUE(TournamentManager::StopsSpin());
    EXPECT_TRUE(TournamentAnimateProgressBar::IsBarVisible.Get()) << "the claim starts, or the spins stay held";
    // Both values are static and outlive the scene, so they are set back for the tests that
    // follow.
    TournamentAnimateProgressBar::IsBarVisible.Set(false);
    TournamentAnimateProgressBar::Blocked.Set(false);
}

TEST_F(TournamentStateTest, AStepReachedBeforeTheArtIsClaimedAfterTheSlotPagesPopupsAndNeverHoldsTheReelsForGood) {
    LiveRoot("Bar").Add<TournamentAnimateProgressBar>();
    auto& popup = LiveRoot("Popups").AddChild("Daily").Add<UIElement>();
    Frames(1);
    // The popup sits in the slot page's queue and stays open until the test hides it, which keeps
    // the claim waiting.
    UINavigation::SlotMachineQueue().Append(popup, [&popup](Owner&) { popup.Show(); });
    Profile("t1", 150, 0);
    pending.back()(Bundle("t1"));
    ASSERT_TRUE(TournamentManager::StopsSpin());
    Run(Seconds{8});
    // Repeating the profile must not start the claim by another way while the popup is still open.
    Profile("t1", 150, 0);  // the same ladder view told again
    Run(Seconds{1});
    EXPECT_FALSE(TournamentAnimateProgressBar::IsBarVisible.Get()) << "not over the popup, however long it stays";
    popup.Hide();
    Run(Seconds{0.5});
    EXPECT_TRUE(TournamentAnimateProgressBar::IsBarVisible.Get()) << "the popups are through";

    // Back after a dropped connection with nothing for the slot page to show: not at once, but soon.
    Corvex::Client::OnDisconnect.Raise();
    Run(Seconds{0.5});
    ASSERT_FALSE(TournamentAnimateProgressBar::IsBarVisible.Get());
    // The drop ended the tournament, so this profile activates it again and asks for the art anew;
    // the callback below belongs to that second load.
    Profile("t1", 150, 0);
    pending.back()(Bundle("t1"));
    Run(Seconds{1});
    EXPECT_FALSE(TournamentAnimateProgressBar::IsBarVisible.Get()) << "a popup of the start may still come";
    // One second after the art the bar must still wait, and after five it must have started, even
    // though no popup ever came to release it.
    Run(Seconds{4});
    EXPECT_TRUE(TournamentAnimateProgressBar::IsBarVisible.Get()) << "the reels wait for the claim";
    TournamentAnimateProgressBar::IsBarVisible.Set(false);
    TournamentAnimateProgressBar::Blocked.Set(false);
}

TEST_F(TournamentStateTest, AnUnknownTournamentOrEmptyLadderKeepsWhatWasThere) {
    Profile("t1", 150, 1);
    const auto view = TournamentManager::Steps.Get();
    ASSERT_NE(view, nullptr);
    // The configuration has no such tournament, so the whole control is passed over, its 999 coins
    // included.
    Profile("nobody", 999, 0);
    EXPECT_EQ(TournamentManager::Model->Id, "t1");
    EXPECT_EQ(TournamentManager::Coins.Get(), 150);
    EXPECT_EQ(TournamentManager::Steps.Get(), view);

    Profile("t1", 170, 1, {}, "empty");
    // The ladder model is cleared while the last view stays, so whoever shows the steps still has
    // something to draw. The coins follow the control all the same.
    EXPECT_EQ(TournamentManager::StepsModel, nullptr);
    EXPECT_EQ(TournamentManager::Steps.Get(), view) << "an empty ladder is no ladder";
    EXPECT_EQ(TournamentManager::Coins.Get(), 170);
}

TEST_F(TournamentStateTest, TheArtLoadsAtEachActivationAndALateOneDoesNotReviveTheTournament) {
    Profile("t1", 10, 0);
    ASSERT_EQ(loads, std::vector<std::string>{"t1"});
    pending.back()(Bundle("t1"));
    ASSERT_NE(TournamentManager::Bundle, nullptr);
    EXPECT_EQ(TournamentManager::RxBundle.Get()->Id, "t1");

    Profile("t1", 20, 0);
    EXPECT_EQ(loads.size(), 1u) << "only a new activation loads";

    // A drop clears the art and ends the activation, so the next profile counts as a new one and
    // loads again.
    Corvex::Client::OnDisconnect.Raise();
    EXPECT_EQ(TournamentManager::Bundle, nullptr);
    Profile("t10", 10, 0);
    ASSERT_EQ(loads.size(), 2u);
    Profile("", 0, 0);
    // The load for t10 finishes after the tournament has gone. Its art must be thrown away, or an
    // inactive tournament would hold a bundle.
    pending.back()(Bundle("t10"));
    EXPECT_FALSE(TournamentManager::IsActive.Get());
    EXPECT_EQ(TournamentManager::Bundle, nullptr);

    Profile("t10", 10, 0);
    // A null bundle stands for a load that failed; the tournament runs on without art.
    pending.back()(nullptr);  // a failed load changes nothing
    EXPECT_EQ(TournamentManager::Bundle, nullptr);
    EXPECT_TRUE(TournamentManager::IsActive.Get());
}

}  // namespace
}  // namespace sr::testing
