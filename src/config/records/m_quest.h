#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

class MChest;
class MQuestGroup;

/// One step of a quest chain; the following step is nested inside it.
class MQuest : public Record {
public:
    explicit MQuest(const Json& node);

    std::string Id;
    std::string Group;
    MQuestGroup* GroupModel = nullptr;
    int Week = 0;
    int EnergyEstimate = 0;
    std::unique_ptr<MQuest> Next;
    MChest* Chest = nullptr;
    MChest* Reward = nullptr;
    GameMetric Type = GameMetric::Distance;
    int Value = 0;
    /// Counts steps that share the key group + week, from 1, over the whole run.
    int Step = 0;

    /// Numbers the steps by group and week; never reset.
    static std::map<std::string, int> Steps;

    /// The final step of the chain from this one.
    [[nodiscard]] const MQuest& Last() const;
    /// This step and every following one, in order.
    [[nodiscard]] std::vector<MQuest*> Chain();
};

class MQuestGroup : public Record {
public:
    explicit MQuestGroup(const Json& node);

    std::string Id;
    std::string Category;  // "Main" for the main quest
    std::string Background;
};

class MRewardMania : public Record {
public:
    explicit MRewardMania(const Json& node);

    std::string Id;
    MChest* Prize = nullptr;
};

}  // namespace sr
