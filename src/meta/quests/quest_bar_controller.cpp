/*
 * Shows the main quest's progress and prize on one or more bars that register themselves in the
 * static Bars list. Init applies a quest: it sets visibility and prize, then the progress text and
 * the target fill, and OnFrame moves the drawn fill up to that target. The shared CanUpdateBars
 * flag holds progress still while a claim plays; its release opens the NewQuest popup, whose start
 * calls Init again with the next quest.
 */
#include "meta/quests/quest_bar_controller.h"

#include <algorithm>

#include "config/game_model.h"
#include "config/records/m_chest.h"
#include "config/records/m_quest.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_view_util.h"
#include "meta/quests/quest_manager.h"
#include "protocol/sailrace.pb.h"
#include "session/login_manager_util.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kTooltipTime{6};

// One subscription shared by the bars. Each Init that finds updates held replaces the previous
// wait, so several bars still lead to a single popup.
Subscription& NewQuestWait() {
    static Subscription wait;
    return wait;
}

}  // namespace

std::vector<QuestBarController*> QuestBarController::Bars;
Reactive<bool> QuestBarController::CanUpdateBars{true};
Reactive<bool> QuestBarController::IsQuestEndSequence{false};

// A target of 0 or less counts as done and gives a full bar, which also keeps the clamp's bounds
// in order. 3 of 10 gives 0.3, and 15 of 10 gives 1.
float QuestBarController::Fill(std::int64_t value, std::int64_t target) {
    if (target <= 0) return 1;
    return static_cast<float>(std::clamp<std::int64_t>(value, 0, target)) / static_cast<float>(target);
}

void QuestBarController::OnCreate() {
    Bars.push_back(this);
    SetFill(0);
    CanUpdateBars.Set(true);
    if (_root) _root->SetActive(false);
}

void QuestBarController::OnStart() {
    if (_tooltip) _tooltip->SetActive(false);
    if (_prizeButton) {
        _prizeButton->AddListener(*this, [this] {
            if (_tooltip) TooltipsUtil::Tooltip(*_tooltip, kTooltipTime);
        });
    }
    UIElement* newQuest = UIElements::Current().First("NewQuest", "SlotMachine");
    if (!newQuest) return;
    newQuest->onInStart.Subscribe(*this, [this] {
        // The bars held still through the claim; the popup shows the quest that follows.
        const Protocol::Quest* main = QuestManager::MainQuest();
        Init(main);
        if (_newQuestImage)
            _newQuestImage->SetSprite(GameModel::PrizeSprite(main ? QuestHelper::Model(*main) : nullptr));
    });
}

void QuestBarController::OnDestroy() {
    // Bars holds plain pointers and ResetQuest calls through them, so a destroyed bar must leave
    // the list.
    std::erase(Bars, this);
}

// Sets the drawn and the target fill together, which leaves OnFrame nothing to animate.
void QuestBarController::SetFill(float value) {
    _shown = value;
    _currentFill = value;
    for (auto& fill : _fill) {
        if (fill) fill->SetFillAmount(value);
    }
}

void QuestBarController::Init(const Protocol::Quest* quest) {
    const MQuest* model = quest ? QuestHelper::Model(*quest) : nullptr;
    if (!model) {
        if (_root) _root->SetActive(false);
        return;
    }
    if (_root) _root->SetActive(!quest->Complete());
    if (_prizeRoot && _prizeRow) ChestViewUtil::Fill(model->Chest, *_prizeRoot, _prizeRow);
    // The button opens the tooltip for a visible chest with several prizes. A hidden one gets the
    // count text from UpdatePrize instead.
    if (_prizeButton)
        _prizeButton->SetInteractable(model->Chest && model->Chest->MultiPrize() && !model->Chest->IsHidden());
    UpdatePrize(model->Chest);
    if (!CanUpdateBars.Get()) {
        // The claimed quest's chest is on its way: the new quest comes up once it has closed, once for all bars.
        NewQuestWait().Dispose();
        NewQuestWait() = LoginManagerUtil::AddToDisconnect(CanUpdateBars.SubscribeChanges(*this, [](bool can) {
            if (!can) return;
            NewQuestWait().Dispose();
            UINavigation::ShowInSlotMachine("NewQuest", "SlotMachine");
        }));
    }
    // Visibility and prize are already up to date at this point; progress, fill and icons keep the
    // old quest's look while updates are held.
    if (quest->Complete() || !CanUpdateBars.Get()) return;
    const std::int64_t target = model->Value;
    // Progress past the target is capped in the text, so 12 of 10 reads 10/10.
    if (_progress) _progress->SetText(std::to_string(std::min(quest->Value(), target)) + "/" + std::to_string(target));
    const float fill = Fill(quest->Value(), target);
    if (fill < _shown) SetFill(fill);  // a new quest starts from its own progress at once
    _currentFill = fill;
    if (_prizeIcon) _prizeIcon->SetSprite(GameModel::PrizeSprite(model));
    if (_type) _type->SetSprite(GameModel::Sprite(model));
}

void QuestBarController::UpdatePrize(const MChest* chest) {
    if (!_prize) return;
    const bool count = chest && chest->MultiPrize() && chest->IsHidden();
    _prize->GetNode().SetActive(count);
    if (count) _prize->SetText(QuestHelper::SlotMachineCountTextShort(chest));
}

void QuestBarController::Activate() {
    UIElements::Current().Show("SailraceQuest", "Main");
}

void QuestBarController::ResetQuest() {
    IsQuestEndSequence.Set(false);
    for (QuestBarController* bar : Bars) bar->Init(QuestManager::MainQuest());
    // This comes after the loop because Init sets the fill too. Only this bar restarts from empty,
    // and since SetFill also clears the target, the target is computed again below for OnFrame to
    // climb to.
    SetFill(0);
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* model = main ? QuestHelper::Model(*main) : nullptr;
    if (model) _currentFill = Fill(main->Value(), model->Value);
}

void QuestBarController::OnFrame() {
    if (_shown >= _currentFill) return;
    // The fill grows at a steady rate and the minimum stops it exactly on the target. It never
    // moves down here; Init handles a lower value with SetFill.
    _shown = std::min(_currentFill, _shown + _fillSpeed * Time::DeltaSeconds());
    for (auto& fill : _fill) {
        if (fill) fill->SetFillAmount(_shown);
    }
}

}  // namespace sr
