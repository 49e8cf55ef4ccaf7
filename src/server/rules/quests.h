#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/rules/player_state.h"

namespace sr::server {

/// One quest step as the player sees it: the reached value, and whether its prize was claimed.
struct QuestProgress {
    std::string id;
    std::int64_t value = 0;
    bool complete = false;
};

struct QuestGroupTime {
    std::string id;
    std::int64_t endsInMs = 0;
};

struct QuestView {
    std::vector<QuestProgress> items;
    std::vector<QuestGroupTime> groups;
};

struct QuestClaim {
    std::string chest;  // the prize chest now pending; empty when the step pays none
};

/// A reward mania running now: while it runs, every claimed main step pays the mania's prize chest as well.
struct RewardManiaRun {
    std::string id;
    std::string chest;  // the mania's prize chest id; empty when the document has none for its model
    std::int64_t endsInMs = 0;
};

/// The reward mania whose daily window holds `now`: each record of "rewardMania" runs every day from its
/// "startHour" (UTC) for "hours" hours. None outside every window and for a record without either number.
std::optional<RewardManiaRun> ActiveRewardMania(const nlohmann::ordered_json& project, TimePoint now);

/// Whether the step of that id belongs to a group of the main category.
bool IsMainQuest(const nlohmann::ordered_json& project, const std::string& id);

/// Keeps one open step in every configured quest group. A group's steps chain through "next"; after the chain's
/// last step the group starts again from its first, so a player always has a main quest. Groups run for a week
/// from the moment the player first meets them, then start again.
void EnsureQuests(PlayerState& state, const nlohmann::ordered_json& project, TimePoint now);

/// The steps to list (the open ones and those claimed) and each group's time left.
QuestView ViewQuests(const PlayerState& state, TimePoint now);

/// Counts `amount` towards every open step of `metric` (a metric name as the document writes it). The main group
/// gains nothing in a tutorial. Whether any value changed.
bool AddQuestProgress(PlayerState& state, const nlohmann::ordered_json& project, const std::string& metric,
                      std::int64_t amount);

/// Claims an open step that has reached its target: it becomes complete, the group's next step opens, and its
/// prize chest becomes pending. None for an unknown, closed or unfinished step.
std::optional<QuestClaim> ClaimQuest(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id);

}  // namespace sr::server
