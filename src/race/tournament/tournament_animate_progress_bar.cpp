#include "race/tournament/tournament_animate_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "config/game_model.h"
#include "config/records/m_tournament.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "net/client.h"
#include "race/tournament/tournament_manager.h"
#include "race/tournament/tournament_progress_bar_chest.h"
#include "race/tournament/tournament_steps.h"
#include "race/tournament/tournament_widget.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr float kFillSeconds = 1;
constexpr float kSameValue = 0.001f;
constexpr Seconds kClaimDelay{3};
constexpr Seconds kFailSafe{9};
// A step reached before the art came waits for the slot page's popups to be through. When none passes through
// their queue this long after the art, none is coming: the claim goes on, for the reels wait for it.
constexpr Seconds kQuietQueue{4};

}  // namespace

Reactive<bool> TournamentAnimateProgressBar::Blocked{false};
Reactive<bool> TournamentAnimateProgressBar::IsBarVisible{false};
const Command<std::shared_ptr<Velmora::Protocol::Chest>>* TournamentAnimateProgressBar::ChestClosed = nullptr;

bool TournamentAnimateProgressBar::Running() {
    return TournamentManager::IsActive.Get() && !TournamentManager::IsEnd();
}

void TournamentAnimateProgressBar::OnStart() {
    UINavigation::AddBlocker(Blocked);
    TournamentManager::RxBundle.Subscribe(*this, [this](const std::shared_ptr<TournamentBundle>& bundle) {
        if (!bundle) return;
        if (_coinIcon) _coinIcon->SetSprite(bundle->CoinIcon);
        LookAtFirstView();
    });
    TournamentManager::Steps.Subscribe(*this, [this](const TournamentManager::StepsPtr& view) {
        if (view) Handle(view);
    });
    TournamentManager::IsActive.Subscribe(*this, [this](bool active) {
        if (!active) {
            Blocked.Set(false);
            Hide();
            return;
        }
        // Back after a dropped connection the steps may read as they did before it, and then say nothing: the
        // view is taken again, so that a step reached meanwhile is claimed.
        if (const auto& view = TournamentManager::Steps.Get()) Handle(view);
    });
    Blocked.Subscribe(*this, [this](bool blocked) {
        if (blocked) return;
        _awaitingChest = false;
        Hide();
    });
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        _stagesShown = -1;
        _awaitingChest = false;
        _chestWait.Dispose();
        _widgetWait.Dispose();
        _firstViewWait.Dispose();
        _queueWait.Dispose();
        _afterPopups = false;
        CancelAll();
        Blocked.Set(false);
    });
}

void TournamentAnimateProgressBar::Handle(const std::shared_ptr<const TournamentSteps>& view) {
    _view = view;
    if (!Running()) {
        Hide();
        return;
    }
    const float coins = static_cast<float>(TournamentManager::Coins.Get());
    const float target = view->CompleteStep ? static_cast<float>(view->CompleteStep->Value) : coins;
    _start = view->Start;
    _length = view->Items.empty() ? 1 : std::max(1.0f, static_cast<float>(view->Items.back()->Value) - _start);
    _target = std::clamp((target - _start) / _length, 0.0f, 1.0f);
    PlaceChests();
    if (view->Steps != _stagesShown) {
        _stagesShown = view->Steps;
        SetValue(_target);
    } else if (!_awaitingChest && !_afterPopups && (view->IsComplete || std::abs(_value - _target) > kSameValue)) {
        // A reached step is claimed by the animation's end, however little of the bar is left to fill.
        _widgetWait.Dispose();
        if (!TournamentWidget::Blocked.Get()) {
            Animate(false);
        } else {
            _widgetWait = TournamentWidget::Blocked.SubscribeChanges(*this, [this](bool blocked) {
                if (blocked) return;
                _widgetWait.Dispose();
                Animate(false);
            });
        }
    }
}

void TournamentAnimateProgressBar::LookAtFirstView() {
    _firstViewWait.Dispose();
    if (const auto& view = TournamentManager::Steps.Get()) {
        ClaimAfterPopups(*view);
        return;
    }
    _firstViewWait = TournamentManager::Steps.SubscribeChanges(*this, [this](const TournamentManager::StepsPtr& view) {
        if (!view) return;
        _firstViewWait.Dispose();
        ClaimAfterPopups(*view);
    });
}

void TournamentAnimateProgressBar::ClaimAfterPopups(const TournamentSteps& view) {
    // A step reached while the game was away, or before the connection came back: the popups of the start go
    // first, and the bar never fills over one of them.
    if (!view.IsComplete) return;
    _queueWait.Dispose();
    Cancel("QuietQueue");
    // Meanwhile the views that come only move the target; the claim waits for this.
    _afterPopups = true;
    UiSequence& queue = UINavigation::SlotMachineQueue();
    _queueWait = queue.OnQueueEnd.Subscribe(*this, [this] {
        Cancel("QuietQueue");
        PopupsThrough();
    });
    After("QuietQueue", kQuietQueue, [this, &queue] {
        if (queue.Count() == 0) PopupsThrough();  // else its end is coming
    });
}

void TournamentAnimateProgressBar::PopupsThrough() {
    _queueWait.Dispose();
    _afterPopups = false;
    Animate(true);
}

void TournamentAnimateProgressBar::Animate(bool next) {
    (void)next;
    if (!_view || _view->IsFinal || _awaitingChest || !Running()) return;
    if (_view->CompleteStep) _awaitingChest = true;
    ShowAndAnimate();
}

void TournamentAnimateProgressBar::ShowAndAnimate() {
    if (!_view || _view->IsFinal) return;
    if (_element) _element->Show();
    IsBarVisible.Set(true);
    AnimateProgress();
}

void TournamentAnimateProgressBar::AnimateProgress() {
    SoundDatabase::Instance().Play("sailrace_bar_fill");
    _from = _value;
    _tween = 0;
}

void TournamentAnimateProgressBar::OnFrame() {
    if (_tween < 0) return;
    _tween += Time::DeltaSeconds();
    const float t = std::min(1.0f, _tween / kFillSeconds);
    SetValue(_from + (_target - _from) * t);
    if (t < 1) return;
    _tween = -1;
    if (_view && _view->IsComplete && Running()) {
        OpenReachedChest();
        After("Claim", kClaimDelay, [this] { Claim(); });
    } else {
        Hide();
    }
}

void TournamentAnimateProgressBar::Claim() {
    Blocked.Set(true);
    Cancel("FailSafe");
    After("FailSafe", kFailSafe, [] { Blocked.Set(false); });
    _chestWait.Dispose();
    if (ChestClosed) {
        _chestWait =
            ChestClosed->Subscribe(*this, [this](const std::shared_ptr<Velmora::Protocol::Chest>&) { Claimed(); });
    }
    TournamentManager::CompleteStep();
}

void TournamentAnimateProgressBar::Claimed() {
    _chestWait.Dispose();
    Cancel("FailSafe");
    _awaitingChest = false;
    const auto& view = TournamentManager::Steps.Get();
    if (view && view->IsComplete && Running()) {
        Handle(view);
        Animate(true);
    } else {
        Blocked.Set(false);
    }
}

void TournamentAnimateProgressBar::Hide() {
    _tween = -1;
    IsBarVisible.Set(false);
    if (_element) _element->Hide();
}

void TournamentAnimateProgressBar::PlaceChests() {
    if (!_view || _view->Items.empty()) return;
    const float width = _chestRow ? _chestRow->Size().x : 0;
    const auto x = [&](const MTournamentStep& step) {
        return -width / 2 + width * (static_cast<float>(step.Value) - _start) / _length;
    };
    // Paid steps of the stage leave the bar; the ones still to reach stand at their values. A chest on its way to
    // the centre finishes its flight; it is set again with the next view.
    for (std::size_t i = 0; i < _chests.size(); ++i) {
        if (!_chests[i] || _chests[i]->Flying()) continue;
        const bool shown = i + 1 < _view->Items.size() && static_cast<int>(i) >= _view->CompleteCount;
        _chests[i]->GetNode().SetActive(shown);
        if (!shown) continue;
        _chests[i]->GetNode().SetAnchoredPosition({x(*_view->Items[i]), 0});
        _chests[i]->Init(*_view->Items[i]);
    }
    if (_finalChest && !_finalChest->Flying()) {
        _finalChest->GetNode().SetAnchoredPosition({x(*_view->Items.back()), 0});
        _finalChest->Init(*_view->Items.back(), _view->IsFinal);
    }
}

void TournamentAnimateProgressBar::OpenReachedChest() {
    if (!_view || !_view->CompleteStep) return;
    const MTournamentStep& step = *_view->CompleteStep;
    // The last item is always the final chest, whatever the ladder marks.
    if (_view->CompleteIndex == static_cast<int>(_view->Items.size()) - 1 || step.Final) {
        if (_finalChest) _finalChest->Complete(step);
        return;
    }
    const auto index = static_cast<std::size_t>(_view->CompleteIndex);
    if (_view->CompleteIndex >= 0 && index < _chests.size() && _chests[index]) _chests[index]->Complete(step);
}

void TournamentAnimateProgressBar::SetValue(float value) {
    _value = value;
    if (_slider) _slider->SetFillAmount(value);
}

}  // namespace sr
