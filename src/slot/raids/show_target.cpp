/*
 * Fills target cards from GameManager's current target. ShowTarget refreshes the card at once when
 * the same player comes again, but for another player it starts the animation and fills the card
 * later through a timer. TargetHintPopup keeps the latest target and loads its avatar only when
 * the window is shown.
 */
#include "slot/raids/show_target.h"

#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "protocol/shared.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "session/ui_avatar_fb.h"
#include "slot/bet_manager.h"
#include "slot/raids/raid_sound.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {
constexpr Seconds kShowAfterChange{1.5};
constexpr Seconds kMarkSoundAfter{0.4};
constexpr const char* kShowName = "ShowProfile";
}  // namespace

void ShowProfileController::ShowProfile(const std::shared_ptr<Protocol::Profile>& profile) {
    if (!profile) return;
    if (_money) _money->SetText(UtilFormating::GetMoneyString(profile->money()));
    if (_name) _name->SetText(SailraceUtil::PlayerName(*profile));
    if (_icon) _icon->LoadAvatar(profile);
}

void ShowProfileController::OnFrame() {
    if (!_bet) return;
    // The whole line around the label is switched, so at bet 1 nothing of it remains; at bet 3 it
    // reads "X3".
    Node* line = _bet->GetNode().Parent();
    if (!line) return;
    const int bet = BetManager::Instance().BetMultiplier();
    if (bet <= 1) {
        line->SetActive(false);
        return;
    }
    if (!line->ActiveSelf()) line->SetActive(true);
    _bet->SetText("X" + std::to_string(bet));
}

void ShowTarget::AfterStart() {
    GameManager::Target.Subscribe(*this,
                                  [this](const std::shared_ptr<Protocol::Target>& target) { HandleTarget(target); });
}

void ShowTarget::HandleTarget(const std::shared_ptr<Protocol::Target>& target) {
    if (!target) return;
    if (_availableChangeTarget) {
        // The very first target has nothing to compare with and takes the animated way too.
        if (_curTarget && _curTarget->profile().id() == target->profile().id()) {
            ShowProfile(protocol::Share(target, *target->mutable_profile()));
        } else {
            if (_animation) _animation();
            // Only the newest change is shown: with new targets at 0 s and 1 s, the first timer is
            // dropped and the card changes at 2.5 s.
            CancelAll();
            After(kShowName, kShowAfterChange, [this] { ShowCurrent(); });
        }
    }
    // Stored last, since the comparison above needs the previous target. It is stored even while
    // changes are not allowed, so AllowChangeTarget can show the latest one at once.
    _curTarget = target;
}

void ShowTarget::ShowCurrent() {
    if (!_curTarget) return;
    ShowProfile(protocol::Share(_curTarget, *_curTarget->mutable_profile()));
    After("MarkSound", kMarkSoundAfter, [] { RaidSound::Play("slot_rank_mark_win_appear"); });
}

void ShowTarget::AllowChangeTarget() {
    _availableChangeTarget = true;
    HandleTarget(_curTarget);
}

void ShowTarget::DontAllowChangeTarget() {
    _availableChangeTarget = false;
    HandleTarget(_curTarget);
}

TargetHintPopup* TargetHintPopup::Instance = nullptr;

void TargetHintPopup::Init() {
    Instance = this;
    GameManager::Target.Subscribe(*this, [this](const std::shared_ptr<Protocol::Target>& target) { _target = target; });
}

void TargetHintPopup::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void TargetHintPopup::Show() {
    if (_window) _window->SetActive(true);
    // The window opens even without a target; the icon then keeps what it had.
    if (_icon && _target) _icon->LoadAvatar(protocol::Share(_target, *_target->mutable_profile()));
}

void TargetHintPopup::Hide() {
    if (_window) _window->SetActive(false);
}

void TargetHintPopup::GoToRace() {
    if (UINavigation::Instance) UINavigation::Instance->SailracePage();
    Hide();
}

}  // namespace sr
