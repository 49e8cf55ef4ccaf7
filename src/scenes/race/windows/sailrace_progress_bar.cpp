/*
 * Keeps the race bar, its place label and the distance quest's mark in step with the race, quest
 * and sea event data. Refresh handles the bar and place, on new race data and on a one-second
 * tick. UpdateDistanceQuest handles the flag, mark and claim popup, and runs only when race, quest
 * or event data changes. The tap handlers fetch the quest afresh from QuestManager, so no quest
 * pointer is kept between calls.
 */
#include "scenes/race/windows/sailrace_progress_bar.h"

#include <algorithm>
#include <string>

#include "config/game_model.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/quests/quest_manager.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "race/ui_sailrace_bar.h"
#include "scenes/race/windows/race_window_util.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "scenes/race/windows/sailrace_final_chest_popup.h"
#include "slot/raids/event_controller.h"
#include "ui/tooltips.h"

namespace sr {

using namespace race_ui;

namespace {

// Null when there is no quest or the project's configuration is not there yet; callers must check.
const MQuest* DistanceQuestModel(const Protocol::Quest* quest) {
    return quest && GameModel::Project ? GameModel::Project->Quest(quest->Id()) : nullptr;
}

}  // namespace

void SailraceProgressBar::OnStart() {
    // These stay hidden until UpdateDistanceQuest has data to decide on.
    SetActive(_finish, false);
    SetActive(_distanceQuest, false);
    SetActive(_completePopup, false);
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) {
        Refresh();
        UpdateDistanceQuest();
    });
    QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr& quests) {
        if (quests) UpdateDistanceQuest();
    });
    // The claim popup gives way to a sea event, so both the start and the end of one must run the
    // choice again.
    EventController::IsEventNow.Subscribe(*this, [this](bool) { UpdateDistanceQuest(); });
    SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        SetText(_sailraceTimer, SailraceUtil::SailraceRemainingTimeFormat(left));
    });
    Every("Refresh", Seconds{1}, Seconds{1}, [this] { Refresh(); });
}

void SailraceProgressBar::Refresh() {
    const auto* own = SailraceManager::CurrentShip();
    const bool racing = own && SailraceManager::CanPlay();
    SetActive(_root, racing);
    if (!racing) return;
    // The bar runs on to the own distance over the league's race length when that changes.
    const float fraction = RaceFraction(own->Distance(), RaceLength());
    // The tick comes each second, so the bar is given a target only when the fraction differs from
    // the one it holds.
    if (_bar && fraction != _bar->Value()) _bar->SetField(fraction);
    // A place below 1 is shown as first: 0 gives "#1".
    SetText(_placeText, "#" + std::to_string(std::max(1, own->Place())));
}

void SailraceProgressBar::UpdateDistanceQuest() {
    SetActive(_finish, SailraceManager::CanPlay());
    const Protocol::Quest* quest = QuestManager::DistanceQuest();
    const MQuest* model = DistanceQuestModel(quest);
    const bool claimable = quest && QuestManager::Check(*quest);
    SetActive(_completePopup, claimable && !EventController::IsEventNow.Get());
    // A model exists only if the quest does, so the quest can be read after that test. A race
    // length of zero gives no position for the mark.
    const bool marked = model && !quest->Complete() && RaceLength() > 0;
    SetActive(_distanceQuest, marked);
    if (!marked || !_distanceQuest) return;
    if (_distanceQuestIcon) _distanceQuestIcon->SetSprite(GameModel::Sprite(model->Chest));
    const Node* parent = _distanceQuest->Parent();
    // The mark's x is a share of its parent's width: a fraction of 0.25 on a parent 800 wide puts
    // it at 200. Its y stays as the scene laid it out.
    const float width = parent ? parent->Size().x : 0;
    _distanceQuest->SetAnchoredPosition(
        {width * RaceFraction(model->Value, RaceLength()), _distanceQuest->AnchoredPosition().y});
}

void SailraceProgressBar::Complete() {
    // Hidden at once, without waiting for the claim to come back as new quest data.
    SetActive(_completePopup, false);
    if (const Protocol::Quest* quest = QuestManager::DistanceQuest()) QuestManager::Complete(quest->Id());
}

void SailraceProgressBar::Info() {
    const Protocol::Quest* quest = QuestManager::DistanceQuest();
    // An earned quest is left to the claim popup, so its prize tooltip does not open.
    if (!quest || QuestManager::Check(*quest) || !_infoPopup) return;
    if (_infoPopup->_root && _infoPopup->_root->ActiveSelf()) {
        if (Tooltips::Instance) Tooltips::Instance->Clean();
        _infoPopup->_root->SetActive(false);
        return;
    }
    _infoPopup->ShowQuestPopup();
}

void SailraceProgressBar::FinishInfo() {
    // The popup's own Show also takes it away on a second tap, so nothing is checked here.
    if (_finishInfo) _finishInfo->Show();
}

}  // namespace sr
