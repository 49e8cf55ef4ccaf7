/*
 * Runs quest chains and the daily reward mania as plain rules, with small project documents and
 * chosen times. EnsureQuests opens the first step of each group, AddQuestProgress feeds the open
 * steps that count a metric, and ClaimQuest pays a finished step's chest and opens the next step.
 * The tests read the outcome from ViewQuests, which ById makes addressable by step id. The mania
 * needs no player: it follows from the project and the time alone.
 */
#include "server/rules/quests.h"

#include <gtest/gtest.h>

namespace sr::server::test {
namespace {

const TimePoint kNow = FromUnixMs(1'800'000'000'000);

// A main chain of two steps paying chests, and a race group of one step.
const nlohmann::ordered_json kProject = nlohmann::ordered_json::parse(R"({
  "chests": [{"id": "Chest.Quest.a", "model": 1, "items": [{"type": "Money", "count": 10, "chance": 100}]},
             {"id": "Chest.Quest.b", "model": 2}],
  "questGroups": [{"id": "Main", "category": "Main"}, {"id": "Race", "category": "Race"}],
  "quests": [{"id": "a", "group": "Main", "type": "Shield", "value": 2, "chest": 1,
              "next": {"id": "b", "group": "Main", "type": "Attack", "value": 1, "chest": 2}},
             {"id": "r", "group": "Race", "type": "Shield", "value": 5}]
})");

std::map<std::string, QuestProgress> ById(const QuestView& view) {
    std::map<std::string, QuestProgress> items;
    for (const auto& item : view.items) items[item.id] = item;
    return items;
}

TEST(ServerQuests, ChainsStepsPaysTheirChestsAndNeverRunsOutOfAMainQuest) {
    PlayerState state;
    EnsureQuests(state, kProject, kNow);
    EXPECT_FALSE(ClaimQuest(state, kProject, "a")) << "not reached yet";
    EXPECT_TRUE(AddQuestProgress(state, kProject, "Shield", 1));
    EXPECT_FALSE(AddQuestProgress(state, kProject, "Fuel", 1)) << "no open step counts fuel";
    // The second unit fills step `a` at 2 of 2, while `r` stands at 2 of 5 from the same calls.
    AddQuestProgress(state, kProject, "Shield", 1);
    EXPECT_EQ(ById(ViewQuests(state, kNow))["r"].value, 2) << "every open step of the metric counts";

    const auto claim = ClaimQuest(state, kProject, "a");
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->chest, "Chest.Quest.a");
    EXPECT_EQ(state.chests, std::vector<std::string>{"Chest.Quest.a"});
    EXPECT_FALSE(ClaimQuest(state, kProject, "a")) << "a claimed step is closed";
    auto items = ById(ViewQuests(state, kNow));
    EXPECT_TRUE(items["a"].complete);
    EXPECT_FALSE(items["b"].complete);
    EXPECT_EQ(items["b"].value, 0);

    // Three against a target of one: surplus progress does not block the claim. Claiming `b`,
    // which has no `next`, leads back to `a` with its progress at zero.
    AddQuestProgress(state, kProject, "Attack", 3);
    ASSERT_TRUE(ClaimQuest(state, kProject, "b"));
    items = ById(ViewQuests(state, kNow));
    EXPECT_FALSE(items["a"].complete) << "after the last step the chain starts again";
    EXPECT_EQ(items["a"].value, 0);
    EXPECT_FALSE(ClaimQuest(state, kProject, "nope"));
}

TEST(ServerQuests, TheMainGroupGainsNothingInATutorialAndGroupsHaveAnEnd) {
    PlayerState state;
    state.inTutorial = true;
    EnsureQuests(state, kProject, kNow);
    AddQuestProgress(state, kProject, "Shield", 2);
    auto items = ById(ViewQuests(state, kNow));
    // The same two Shield units reach only the race step; the tutorial holds back the Main group.
    EXPECT_EQ(items["a"].value, 0);
    EXPECT_EQ(items["r"].value, 2);
    const QuestView view = ViewQuests(state, kNow);
    ASSERT_EQ(view.groups.size(), 2u);
    for (const auto& group : view.groups) EXPECT_GT(group.endsInMs, 0) << group.id;
}

}  // namespace
}  // namespace sr::server::test

namespace sr::server::test {
namespace {

TEST(ServerQuests, ARewardManiaRunsInItsDailyWindowWithItsPrizeChest) {
    const auto project = nlohmann::ordered_json::parse(R"({
      "chests": [{"id": "Chest.mania", "model": 9}],
      "rewardMania": [{"id": "no.window", "prize": 9},
                      {"id": "late", "prize": 9, "startHour": 23, "hours": 2}]
    })");
    // Integer division drops the time of day and leaves midnight UTC: 1,800,000,000,000 ms holds
    // 20,833 whole days, so `day` is 1,799,971,200,000, eight hours earlier.
    const std::int64_t day = 1'800'000'000'000 / 86'400'000 * 86'400'000;
    const auto at = [day](double hour) { return FromUnixMs(day + static_cast<std::int64_t>(hour * 3'600'000)); };
    // The window opens at hour 23 and closes two hours later, at hour 25, which is 01:00 of the
    // next day. The start counts as inside and the end as outside; at 24.5 half an hour is left,
    // 1,800,000 ms.
    struct Case {
        double hour;
        std::int64_t leftMs;  // 0: no mania
    } const cases[] = {{22.5, 0}, {23, 7'200'000}, {23.5, 5'400'000}, {24.5, 1'800'000}, {25, 0}, {12, 0}};
    for (const auto& c : cases) {
        const auto mania = ActiveRewardMania(project, at(c.hour));
        if (c.leftMs == 0) {
            EXPECT_FALSE(mania) << "hour " << c.hour;
            continue;
        }
        ASSERT_TRUE(mania) << "hour " << c.hour;
        // The entry without a start hour comes first in the list and is passed over.
        EXPECT_EQ(mania->id, "late");
        EXPECT_EQ(mania->chest, "Chest.mania");
        EXPECT_EQ(mania->endsInMs, c.leftMs) << "hour " << c.hour << ": the window runs past midnight";
    }
}

}  // namespace
}  // namespace sr::server::test
