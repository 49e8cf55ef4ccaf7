/*
 * Quest chains are laid out over a fixed list of reward rows and kept in step with the race. A
 * change in the game data, the quests or the race goes to HandleChanged, which hides the rows,
 * refills them through Fill and Init, and ends in ReActivate. Ticks of the time to start go
 * straight to ReActivate, which only refreshes the timer and the grey state and holds itself to
 * about one run per second. Init must come before Activate for a row, because Activate covers the
 * marks that Init has set.
 */
#include "scenes/race/windows/reward_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/chest_manager.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/race_window_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

namespace {

// The reward chain looks at the race's state at most this often (ticks of 100 ns).
constexpr std::int64_t kRewardsRefreshTicks = 10'000'000;

}  // namespace

// The step's own quest decides the row's state if there is one: complete shows the opened mark,
// otherwise the progress, the locked mark and the info button show. Without a quest the steps
// before it decide. The row is reused for different steps, so it is first brought to a neutral
// state.
void RewardItem::Init(const MQuest& step, const Protocol::Quest* quest, bool beforeCompleted) {
    _modelQuest = &step;
    SetActive(root, true);
    if (_chestImage && step.Chest && ChestManager::Instance) {
        _chestImage->SetSprite(ChestManager::Instance->GetImage(step.Chest->Icon));
    }
    if (_questImage) _questImage->SetSprite(GameModel::Sprite(step.Type));
    UpdateTexts();
    // All marks go off first, since the branches below only switch on what they need.
    for (const auto* mark : {&_opened, &_locked, &_unavailable, &_progressBar}) SetActive(*mark, false);
    if (_infoBtn) _infoBtn->GetNode().SetActive(false);
    // Without game data the row keeps its pictures and title but shows no state.
    if (!GameManager::Data) return;
    if (quest) {
        SetActive(_opened, quest->Complete());
        if (!quest->Complete()) {
            SetActive(_progressBar, true);
            SetText(_progress, fmt::format("{}/{}", quest->Value(), step.Value));
            if (_fillProgress) {
                // The bar stops at full when the value passes the goal: 3 of 4 fills 0.75, and 6
                // of 4 fills 1. A goal of zero gives an empty bar instead of a division by zero.
                _fillProgress->SetFillAmount(
                    step.Value > 0
                        ? std::clamp(static_cast<float>(quest->Value()) / static_cast<float>(step.Value), 0.0f, 1.0f)
                        : 0.0f);
            }
            SetActive(_locked, true);
            if (_infoBtn) _infoBtn->GetNode().SetActive(true);
        }
    } else if (beforeCompleted) {
        SetActive(_opened, QuestManager::CanActiveGroup(step));
    } else if (_infoBtn) {
        _infoBtn->GetNode().SetActive(GameManager::League.Get() != Protocol::League::Losers);
    }
}

void RewardItem::UpdateTexts() {
    if (!_modelQuest) return;
    SetText(_title, MUtil::Tr("Sailrace.Rewards." + EnumText::Name(_modelQuest->Type), _modelQuest->Value));
}

void RewardItem::Activate(bool on) {
    // Grey is the opposite of on, so equal values mean the pictures are out of date. A new row is
    // grey: Activate(true) clears the grey, and a second Activate(true) finds true against false
    // and leaves the pictures alone.
    if (on == _grayscaled) {
        _grayscaled = !on;
        for (const auto* image : {&_chestImage, &_questImage}) {
            if (*image) (*image)->SetGrey(_grayscaled);
        }
        if (auto* mark = _unavailable ? _unavailable->Get<Image>() : nullptr) mark->SetGrey(_grayscaled);
    }
    if (on) return;
    // This part runs at every call with false, even if the grey has not changed, because Init may
    // have set the marks again in between.
    SetActive(_unavailable, true);
    SetActive(_opened, false);
    SetActive(_locked, false);
    if (_infoBtn) _infoBtn->GetNode().SetActive(false);
}

RewardController* RewardController::Instance = nullptr;

void RewardController::OnCreate() {
    Instance = this;
}

void RewardController::OnDestroy() {
    // Another controller may have taken the pointer since, and its entry must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void RewardController::OnStart() {
    GameManager::OnChanged.Subscribe(*this, [this] { HandleChanged(); });
    QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr&) { HandleChanged(); });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { HandleChanged(); });
    // The time to start changes often, so it takes the light path without rebuilding the rows.
    SailraceManager::RxTimeToStart.Subscribe(*this, [this](const SailraceManager::TimeLeft&) { ReActivate(); });
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]._infoBtn) continue;
        _items[i]._infoBtn->AddListener(*this, [this, i] {
            // The quest is looked up at the click, not at subscription, because Init gives the row
            // another quest whenever the list is rebuilt.
            const MQuest* quest = i < _items.size() ? _items[i]._modelQuest : nullptr;
            if (quest && QuestChestPopupView::Instance) QuestChestPopupView::Instance->Show(quest->Chest);
        });
    }
}

void RewardController::HandleChanged() {
    // Hiding comes before the checks, so without a main quest or its record the panel stays empty.
    for (auto& item : _items) SetActive(item.root, false);
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* mainModel = main && GameModel::Project ? GameModel::Project->Quest(main->Id()) : nullptr;
    if (!mainModel) return;
    std::size_t index = 0;
    for (const auto& quest : GameModel::Project->Quests) {
        // The index is shared by all matching chains, so the rows of one follow directly on those
        // of the one before.
        if (quest->Group == mainModel->Group && quest->Week == mainModel->Week) Fill(quest->Chain(), index);
    }
    // Rows just filled need their grey state now, so the time limit is lifted for the call below.
    _lastUpdateTime.reset();
    ReActivate();
}

void RewardController::Fill(const std::vector<MQuest*>& chain, std::size_t& index) {
    bool before = true;
    for (const MQuest* step : chain) {
        if (index >= _items.size()) return;
        const Protocol::Quest* quest = QuestManager::Data ? QuestManager::Get(step->Id) : nullptr;
        // A step without a quest leaves the flag as it is. If step 1 is complete and step 2 has no
        // quest, step 2 gets true; if step 1 is incomplete, step 2 gets false.
        if (quest) before = before && quest->Complete();
        _items[index++].Init(*step, quest, QuestManager::Data ? before : false);
    }
}

void RewardController::ReActivate() {
    const std::int64_t now = Clock::UtcNow();
    // 10,000,000 ticks of 100 ns make one second; a call 0.4 seconds after the last refresh
    // returns here.
    if (_lastUpdateTime && now - *_lastUpdateTime < kRewardsRefreshTicks) return;
    _lastUpdateTime = now;
    const bool ended = SailraceManager::ControlData && SailraceManager::ControlData->EndPlace() != 0;
    // A known start time alone is not enough to wait: a race with an end place, or a quest that
    // may be completed, keeps the timer hidden.
    const bool waiting =
        SailraceManager::RxTimeToStart.Get().has_value() && !ended && QuestManager::MayBeComplete() == 0;
    SetActive(_timerPart, waiting);
    SetText(_timerText, SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::RxTimeToStart.Get()));
    const bool on = !waiting && !ended && SailraceManager::CanPlay();
    for (auto& item : _items) {
        // Rows that the last fill left unused are hidden and have no state to refresh.
        if (item.root && item.root->ActiveSelf()) item.Activate(on);
    }
}

}  // namespace sr
