/*
 * Runs the main quest panel as a state machine fed by quest pushes. Update acts on a push in
 * GameStart or WaitForPoints; a gain goes to ReceivePoints, whose marker popup, once closed,
 * enters SetNewQuest, and from there the panel waits for points or offers the prize. QuestPrize
 * sends the claim when its popup closes and undoes the blocks if it is refused. The steps read the
 * quest afresh from QuestManager, so a push ignored during a sequence still counts later. The
 * shared flags are Blocked here and CanUpdateBars and IsQuestEndSequence on the bars.
 */
#include "meta/quests/quest_controller.h"

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "engine/assets/assets.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/quests/quest_bar_controller.h"
#include "meta/quests/quest_manager.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kAfterStart{0.1};
constexpr Seconds kNextReward{0.1};
constexpr const char* kTutorialEnd = "Final";  // the server's step once every tutorial is over
constexpr const char* kBackgroundAtlas = "quests";

const MQuest* MainModel() {
    const Protocol::Quest* main = QuestManager::MainQuest();
    return main ? QuestHelper::Model(*main) : nullptr;
}

bool Reached(const Protocol::Quest& quest, const MQuest& model) {
    return quest.Value() >= model.Value;
}

}  // namespace

QuestController* QuestController::Instance = nullptr;
Reactive<bool> QuestController::Blocked{false};
QuestPrize* QuestPrize::Instance = nullptr;

void QuestController::UpdateQuestBars() {
    const Protocol::Quest* main = QuestManager::MainQuest();
    for (QuestBarController* bar : QuestBarController::Bars) bar->Init(main);
}

void QuestController::Init() {
    if (!Instance) Instance = this;
}

void QuestController::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void QuestController::OnStart() {
    SailraceHandler::OnStart();
    QuestManager::RxMainTimeToEnd.Subscribe(*this, [this](const QuestManager::TimeLeft& left) {
        if (_timer) _timer->SetText(left ? SailraceUtil::RemainingTime(left) : std::string());
    });
    if (UIElement* marker = UIElements::Current().First("ResultQuestItem", "SlotMachine")) {
        marker->onOutFinish.Subscribe(*this, [this] { Enter(State::SetNewQuest); });
    }
    After("start", kAfterStart, [this] { AfterStartStep(); });
}

void QuestController::AfterStartStep() {
    Enter(State::GameStart);
    QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr& quests) {
        if (quests) Update(*quests);
    });
    // In the tutorial Update returns without leaving GameStart. A later profile change therefore
    // tries the stored quests again, and the panel comes up once InTutorial turns false, even with
    // no new quest push.
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile&) {
        if (_state == State::GameStart && QuestManager::Data) Update(*QuestManager::Data);
    });
}

// Both waits are dropped so that nothing from the broken session fires later, and GameStart makes
// the next push count as a first one: its value becomes the starting progress and shows no gain
// marker.
void QuestController::Disconnect() {
    Blocked.Set(false);
    _oldProgress = 0;
    _claimWait.Dispose();
    _endWait.Dispose();
    Hide();
    Enter(State::GameStart);
}

void QuestController::Hide() {
    _oldProgress = 0;
    UIElements::Current().Hide("QuestPanel", "SlotMachine");
    for (QuestBarController* bar : QuestBarController::Bars) bar->Init(nullptr);
}

void QuestController::ShowQuestInfo() {
    // Never while the tutorial leads, which it does after its main part too: the space it lights for the next tap
    // would lie under this window, out of reach.
    if (const std::string& step = GameManager::Tutorial.Get(); !step.empty() && step != kTutorialEnd) return;
    if (UINavigation::InSlotMachinePage()) UINavigation::ShowInSlotMachine("SailraceQuest", "Main");
}

void QuestController::InvokeShowQuestInfo() {
    Cancel("info");
    After("info", kNextReward, [this] { ShowQuestInfo(); });
}

void QuestController::GetNextReward() {
    QuestBarController::IsQuestEndSequence.Set(true);
    Enter(State::SetNewQuest);
}

// A value below the remembered one means the count started over, for instance with another quest,
// so the bars are redrawn. With 80 remembered and 5 arriving, the bars redraw and 5 is kept; a
// later 12 then counts as a gain.
void QuestController::UpdateOldProgress(const Protocol::Quest& quest) {
    if (quest.Value() < _oldProgress) {
        _oldProgress = 0;
        UpdateQuestBars();
    }
    _oldProgress = quest.Value();
}

void QuestController::ShowTask(const Protocol::Quest& /*quest*/, const MQuest& model) {
    UIElements::Current().Show("QuestPanel", "SlotMachine");
    // If the group names no picture, or the atlas lacks it, the background keeps the sprite it
    // had.
    if (_background && model.GroupModel && !model.GroupModel->Background.empty()) {
        if (auto atlas = Assets::GetAtlas(kBackgroundAtlas)) {
            if (auto sprite = atlas->Find("background_quest_" + EnumText::Lower(model.GroupModel->Background))) {
                _background->SetSprite(sprite);
            }
        }
    }
    if (_description) {
        _description->SetText(MUtil::Tr("Sailrace.Rewards." + EnumText::Name(model.Type),
                                        UtilFormating::GetShortMoneyString(model.Value)));
    }
}

void QuestController::Enter(State state) {
    _state = state;
    switch (state) {
        case State::None:
        case State::GameStart: return;
        case State::WaitForPoints: {
            const Protocol::Quest* main = QuestManager::MainQuest();
            const MQuest* model = MainModel();
            if (!main || !model) return;
            if (!GameManager::InTutorial()) ShowTask(*main, *model);
            // Only an unreached quest frees the slot machine here. For a reached one Blocked stays
            // as it is, so code that ends a claim has to clear it itself.
            if (main->Value() < model->Value) {
                Blocked.Set(false);
            } else {
                UpdateOldProgress(*main);
            }
            return;
        }
        case State::ReceivePoints: {
            Blocked.Set(true);
            const Protocol::Quest* main = QuestManager::MainQuest();
            const MQuest* model = MainModel();
            // Raised before the marker opens, so that SetNewQuest, entered when the marker closes,
            // finds the flag up and waits for the sequence to end.
            if (main && model && Reached(*main, *model)) QuestBarController::IsQuestEndSequence.Set(true);
            UINavigation::ShowInSlotMachine("ResultQuestItem", "SlotMachine");
            return;
        }
        case State::SetNewQuest: EnterSetNewQuest(); return;
    }
}

void QuestController::EnterSetNewQuest() {
    UpdateQuestBars();
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* model = MainModel();
    if (!main || !model) {
        // Nothing is left to claim: the panel lets go and starts over with the next quest state.
        Blocked.Set(false);
        QuestBarController::IsQuestEndSequence.Set(false);
        Enter(State::GameStart);
        return;
    }
    if (!Reached(*main, *model) || main->Complete()) {
        Enter(State::WaitForPoints);
        return;
    }
    Blocked.Set(true);
    if (QuestPrize::Instance) QuestPrize::Instance->Show(*model);
    _claimWait.Dispose();
    _claimWait = LoginManagerUtil::AddToDisconnect(QuestManager::OnComplete.Subscribe(*this, [this](const auto&) {
        _claimWait.Dispose();
        UpdateQuestBars();
    }));
    _endWait.Dispose();
    // With the flag down there is no end to wait for, so the follow-up runs at once. If the quest
    // is still reached and open, GetNextReward then raises the flag and enters this state again,
    // this time waiting.
    if (!QuestBarController::IsQuestEndSequence.Get()) {
        OnSetNewQuestSequenceEnd();
        return;
    }
    _endWait = LoginManagerUtil::AddToDisconnect(
        QuestBarController::IsQuestEndSequence.SubscribeChanges(*this, [this](bool ending) {
            if (ending) return;
            _endWait.Dispose();
            OnSetNewQuestSequenceEnd();
        }));
}

// Runs when the new-quest sequence is over, and by then the main quest may be another one. If that
// one is also reached and open, its prize follows after a short delay, so several reached quests
// are worked off one by one.
void QuestController::OnSetNewQuestSequenceEnd() {
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* model = MainModel();
    if (!main || !model) {
        Blocked.Set(false);
        Enter(State::GameStart);
        return;
    }
    UpdateOldProgress(*main);
    if (!Reached(*main, *model) || main->Complete()) {
        Enter(State::WaitForPoints);
        return;
    }
    After("next", kNextReward, [this] { GetNextReward(); });
}

void QuestController::Update(const Protocol::Quests& /*quests*/) {
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* model = MainModel();
    if (!main || !model) return;
    // During a gain or a claim the push is not handled here; EnterSetNewQuest and
    // OnSetNewQuestSequenceEnd read the stored data when their turn comes.
    if (_state != State::GameStart && _state != State::WaitForPoints) return;
    if (GameManager::InTutorial()) {
        // The tutorial drops queued popups: a gain marker now would freeze the spin button.
        Hide();
        // Set after Hide, which zeroes it, so progress made in the tutorial is not reported as a
        // gain afterwards.
        _oldProgress = main->Value();
        return;
    }
    ShowTask(*main, *model);
    if (_state == State::GameStart) {
        UpdateQuestBars();
        if (Reached(*main, *model) && !main->Complete()) {
            UpdateOldProgress(*main);
            Enter(State::SetNewQuest);
            return;
        }
        // The details are offered once a run, when the first quest comes in unreached.
        if (!_firstShow) {
            _firstShow = true;
            InvokeShowQuestInfo();
        }
        UpdateOldProgress(*main);
        Enter(State::WaitForPoints);
        return;
    }
    // Compared before UpdateOldProgress overwrites the old value, or no gain would ever be seen:
    // 40 remembered and 55 pushed shows the marker, while 55 pushed again only redraws the bars.
    const bool gained = _oldProgress < main->Value();
    UpdateOldProgress(*main);
    if (gained) {
        Enter(State::ReceivePoints);
    } else {
        UpdateQuestBars();
    }
}

// --- The prize popup -----------------------------------------------------------------------------------------

void QuestPrize::Init() {
    if (!Instance) Instance = this;
    QuestManager::OnCompleteFailed.Subscribe(*this, [](const std::string&) {
        // A refused claim brings no chest: what waited for it lets go, and the panel waits for points again.
        QuestBarController::CanUpdateBars.Set(true);
        if (!ChestController::Instance || !ChestController::Instance->Open()) ChestController::Blocked.Set(false);
        // Cleared here because WaitForPoints leaves Blocked alone for a quest that is still
        // reached.
        QuestController::Blocked.Set(false);
        if (QuestController::Instance) QuestController::Instance->Enter(QuestController::State::WaitForPoints);
    });
}

void QuestPrize::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void QuestPrize::OnStart() {
    SailraceHandler::OnStart();
    if (UIElement* popup = UIElements::Current().First("SailraceQuestPrize", "Main")) {
        popup->onOutFinish.Subscribe(*this, [this] { Complete(); });
    }
}

void QuestPrize::Disconnect() {
    UIElements::Current().Hide("SailraceQuestPrize", "Main", true);
}

void QuestPrize::Show(const MQuest& quest) {
    if (_chestImage) _chestImage->SetSprite(GameModel::PrizeSprite(&quest));
    UINavigation::ShowInSlotMachine("SailraceQuestPrize", "Main");
}

// Claims whichever main quest is open when the popup closes. The chest screen is blocked and the
// bars are frozen before the request goes out, so the answer finds both in place.
void QuestPrize::Complete() {
    const Protocol::Quest* main = QuestManager::MainQuest();
    if (!main) return;
    ChestController::Block();
    QuestBarController::CanUpdateBars.Set(false);
    QuestManager::Complete(main->Id());
}

}  // namespace sr
