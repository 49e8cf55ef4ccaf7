/*
 * Builds quest chains from nested JSON, each step owning the next, and numbers the steps as they
 * are read. A late link then fills in each step's chests and group and lists the step in the
 * project's AllQuests. Quest groups and reward manias are simpler records beside them.
 */
#include "config/records/m_quest.h"

#include "config/game_model.h"
#include "config/records/m_project.h"

namespace sr {

std::map<std::string, int> MQuest::Steps;

MQuest::MQuest(const Json& node)
    : Id(record::Text(node, "id")),
      Group(record::Text(node, "group")),
      Week(JsonDataUtil::Int(&node, "week", 0)),
      EnergyEstimate(JsonDataUtil::Int(&node, "energyEstimate", 0)),
      Type(record::Enum<GameMetric>(node, "type")),
      Value(JsonDataUtil::Int(&node, "value", 0)) {
    // Counted before the next step is built: the first quest of a group and week gets 1, its
    // follow-up 2, and another chain with the same key goes on from 3.
    Step = ++Steps[Group + std::to_string(Week)];
    // The nested step registers its link before this one does, which is why the deepest step comes
    // first in AllQuests.
    JsonDataUtil::Object(&node, "next", [this](const Json& next) { Next = std::make_unique<MQuest>(next); });
    // Kept optional so that a missing key skips the look-up instead of asking for model 0.
    const auto chest =
        JsonDataUtil::Member(&node, "chest") ? std::optional(JsonDataUtil::Int(&node, "chest", 0)) : std::nullopt;
    const auto reward =
        JsonDataUtil::Member(&node, "reward") ? std::optional(JsonDataUtil::Int(&node, "reward", 0)) : std::nullopt;
    record::Link([this, chest, reward] {
        MProject& project = *GameModel::Project;
        project.AllQuests.push_back(this);
        if (chest) Chest = project.Chest(*chest);
        if (reward) Reward = project.Chest(*reward);
        GroupModel = project.QuestGroup(Group);
    });
}

// Returns this step itself when nothing follows it.
const MQuest& MQuest::Last() const {
    const MQuest* step = this;
    while (step->Next) step = step->Next.get();
    return *step;
}

// Starts at this step, so calling it in mid-chain leaves out the earlier ones.
std::vector<MQuest*> MQuest::Chain() {
    std::vector<MQuest*> chain;
    for (MQuest* step = this; step; step = step->Next.get()) chain.push_back(step);
    return chain;
}

MQuestGroup::MQuestGroup(const Json& node)
    : Id(record::Text(node, "id")),
      Category(record::Text(node, "category")),
      Background(record::Text(node, "background")) {}

MRewardMania::MRewardMania(const Json& node) : Id(record::Text(node, "id")) {
    JsonDataUtil::Int(&node, "prize",
                      [this](int model) { record::Link([this, model] { Prize = GameModel::Project->Chest(model); }); });
}

}  // namespace sr
