/*
 * Drives two side icons from reactive values. QuestIcon redraws itself whole through Refresh
 * whenever the time left, the current page or the profile changes. RewardManiaIcon shows or hides
 * itself with the RewardMania record and takes its timer text from a separate value. Taps reach
 * both through Activate.
 */
#include "meta/quests/quest_icon.h"

#include "config/game_model.h"
#include "config/records/enum_names.h"
#include "config/records/m_quest.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_view_util.h"
#include "meta/quests/quest_manager.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kTooltipTime{6};
constexpr const char* kAtlas = "quests";

const MQuest* MainModel() {
    const Protocol::Quest* main = QuestManager::MainQuest();
    return main ? QuestHelper::Model(*main) : nullptr;
}

}  // namespace

void QuestIcon::OnStart() {
    QuestManager::RxMainTimeToEnd.Subscribe(*this, [this](const QuestManager::TimeLeft&) { Refresh(); });
    UINavigation::RxCurrent.SubscribeChanges(*this, [this](const auto&) { Refresh(); });
    GameManager::RxData.SubscribeChanges(*this, [this](const auto&) { Refresh(); });
}

// Reads everything from the managers rather than from a callback's argument, so the result is the
// same whichever of the three sources fired.
void QuestIcon::Refresh() {
    const QuestManager::TimeLeft left = QuestManager::RxMainTimeToEnd.Get();
    const MQuest* model = MainModel();
    if (_timer) _timer->SetText(left ? SailraceUtil::RemainingTime(left) : std::string());
    if (_icon && model) {
        SpritePtr picture;
        if (model->GroupModel && !model->GroupModel->Background.empty()) {
            if (auto atlas = Assets::GetAtlas(kAtlas)) {
                picture = atlas->Find("widget_quest_" + EnumText::Lower(model->GroupModel->Background));
            }
        }
        // A group without a picture in the atlas falls back to the quest's own sprite.
        _icon->SetSprite(picture ? picture : GameModel::Sprite(model));
    }
    // A main quest whose group has no end leaves the time empty, so the icon stays hidden for it.
    const bool active =
        left && model && GameManager::Data && !GameManager::InTutorial() && UINavigation::InSlotMachinePage();
    if (_root) _root->SetActive(active);
}

void QuestIcon::Activate() {
    if (!UINavigation::InSlotMachinePage() && UINavigation::Instance) UINavigation::Instance->SlotMachinePage();
    UINavigation::ShowInSlotMachine("SailraceQuest", "Main");
}

// Hidden from creation on, so that the icon does not appear before OnStart has subscribed.
void RewardManiaIcon::OnCreate() {
    if (_root) _root->SetActive(false);
}

void RewardManiaIcon::OnStart() {
    if (_root) _root->SetActive(false);
    if (_tooltip) _tooltip->SetActive(false);
    QuestManager::RewardMania.Subscribe(*this, [this](const MRewardMania* mania) {
        if (_root) _root->SetActive(mania != nullptr);
        // When the mania ends only the root is hidden; the tooltip's rows are left alone until
        // Fill runs for the next mania.
        if (!mania) return;
        if (_prizeRoot && _prizeRow) ChestViewUtil::Fill(mania->Prize, *_prizeRoot, _prizeRow);
    });
    QuestManager::RxRewardManiaTime.Subscribe(*this, [this](const QuestManager::TimeLeft& left) {
        if (_timer) _timer->SetText(left ? SailraceUtil::RemainingTime(left) : std::string());
    });
}

void RewardManiaIcon::Activate() {
    if (_tooltip) TooltipsUtil::Tooltip(*_tooltip, kTooltipTime);
}

}  // namespace sr
