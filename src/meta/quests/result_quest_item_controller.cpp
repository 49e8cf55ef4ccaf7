/*
 * Lights the one marker that fits the main quest's metric: a short while after the start it
 * subscribes to the quest state, and `Refresh` runs again with each state it is handed.
 */
#include "meta/quests/result_quest_item_controller.h"

#include <array>

#include "config/records/game_enums.h"
#include "config/records/m_quest.h"
#include "meta/quests/quest_manager.h"
#include "protocol/sailrace.pb.h"

namespace sr {

namespace {

constexpr Seconds kSubscribeDelay{0.1};
// Runs parallel to `_markers`: a main quest of metric Robbery turns marker 1 on and the others
// off.
constexpr std::array<GameMetric, 5> kMarked{GameMetric::Event, GameMetric::Robbery, GameMetric::Attack,
                                            GameMetric::Fuel, GameMetric::Shield};

}  // namespace

void ResultQuestItemController::OnStart() {
    After("subscribe", kSubscribeDelay, [this] {
        QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr& quests) {
            if (quests) Refresh();
        });
    });
}

void ResultQuestItemController::Refresh() {
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* model = main ? QuestHelper::Model(*main) : nullptr;
    // Without a main quest or a known model the markers keep their last state.
    if (!model) return;
    for (std::size_t i = 0; i < _markers.size() && i < kMarked.size(); ++i) {
        if (_markers[i]) _markers[i]->SetActive(model->Type == kMarked[i]);
    }
}

}  // namespace sr
