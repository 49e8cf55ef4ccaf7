/*
 * Turns game events into analytics calls. `Init` subscribes to chests, race starts and dropped
 * results, while `CompleteJoin` adds the balance reporting that belongs to a joined session. An
 * opened chest passes through `OpenChest`, which logs the chest itself and then looks in the
 * project's quests for the one it rewards.
 */
#include "ui/social/ux_log.h"

#include <algorithm>
#include <cctype>

#include "config/game_model.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"

namespace sr {

namespace {

std::string TypeName(int type) {
    return EnumText::Name(static_cast<ItemType>(type));
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because `std::tolower` is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void UxLog::Init() {
    GameManager::OnOpenChest.Subscribe(*this, [](const std::shared_ptr<Protocol::Chest>& chest) {
        if (chest) OpenChest(*chest);
    });
    SailraceManager::Start.Subscribe(*this, [](const bool& started) {
        // The subscription delivers the state as a bool, and just a true value resets the
        // counters.
        if (started) CheckStartNewSailrace();
    });
    GameManager::DroppedResult.Subscribe(*this, [](const auto&) { Analyst::Inc("Spin_sum"); });
}

void UxLog::CompleteJoin() {
    // The subscription is handed to the disconnect list, which ties balance reporting to the
    // connection made by this join.
    LoginManagerUtil::AddToDisconnect(GameManager::RxData.Subscribe(*this, [](const GameManager::Profile& data) {
        if (!data) return;
        Analyst::Set("Coins_onbalance", data->Money());
        Analyst::Set("Energy_onbalance", data->Energy());
    }));
}

void UxLog::CheckStartNewSailrace() {
    for (const char* counter : {"soft_value", "attack_sailrace_count", "attack_random_count"}) Analyst::UnSet(counter);
}

// Item types serve as keys, so when two items share a type the later one overwrites the earlier:
// counts of 5 and then 3 report 3, not 8.
Json UxLog::ChestProperties(const Protocol::Chest& chest) {
    Json properties{{"id", chest.Id()}};
    for (const auto& item : chest.Items()) {
        const std::string key = TypeName(item.Type());
        if (item.TypeId().empty()) {
            properties[key] = static_cast<std::int32_t>(item.Count());
        } else {
            properties[key] = item.TypeId();
        }
    }
    return properties;
}

void UxLog::OpenChest(const Protocol::Chest& chest) {
    Analyst::LogEvent("OpenChest", ChestProperties(chest));
    // Quests come from the loaded project, so without one the chest event is still logged but no
    // quest can be matched.
    if (!GameModel::Project) return;
    const auto& quests = GameModel::Project->AllQuests;
    // The first quest whose chest has the same id wins; null entries and quests without a chest
    // are passed over.
    const auto quest = std::find_if(quests.begin(), quests.end(),
                                    [&chest](const MQuest* q) { return q && q->Chest && q->Chest->Id == chest.Id(); });
    if (quest == quests.end()) return;
    Json properties{{"quest_id", (*quest)->Id}};
    // Unlike the chest event, this one reports the count even for items that have a type id, under
    // a lower-case key: a type named "Coins" would become "prize_coins".
    for (const auto& item : chest.Items()) properties["prize_" + Lower(TypeName(item.Type()))] = item.Count();
    Analyst::LogEvent("Quest_end", properties);
}

}  // namespace sr
