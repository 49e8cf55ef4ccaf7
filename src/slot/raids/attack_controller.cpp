/*
 * Runs the attack scene, from picking a part of the target's ship to showing the prize. A target
 * opens the scene through InitScenary, the player's choice goes to AttackRoom or AttackEngine, and
 * Attack then plays either the shield or the bomb. Timers and the bomb's routine lead on to
 * HandleBombAnimationComplete, which offers the parrot's extra bomb or shows the prize. The steps
 * share `_data`, the attack being played, and `_finalSum`, the prize gathered so far; without
 * `_data` no hit is accepted. HideScenary closes the scene and cancels whatever is still pending.
 */
#include "slot/raids/attack_controller.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/log.h"
#include "config/m_util.h"
#include "config/util_formating.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "platform/services/device.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "race/until_start_controller.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/services.h"
#include "ship/home_ship.h"
#include "slot/raids/bomb_explosion_sound.h"
#include "slot/raids/raid_rules.h"
#include "slot/raids/raid_sound.h"
#include "slot/raids/show_target.h"
#include "slot/raids/target_util.h"
#include "slot/slot_machine_controller.h"
#include "ui/sound/music_manager.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {

constexpr const char* kCategory = "Attack";
constexpr const char* kRoomSelected = "RoomSelected";
constexpr int kAttackRequest = 8225;
constexpr int kResultOk = 0;
constexpr Seconds kAttackHappenedAfter{2};
constexpr Seconds kShieldHolds{2};
constexpr Seconds kShieldClipEnd{2.2};
// Flight and settling take about 1.2 s together, so CompleteAttack runs before the clip's impact
// at 1.8 s.
constexpr Seconds kBombFlight{1.0};
constexpr Seconds kBombSettle{0.2};
// The bomb clip, from the moment it shows: the impact and its end.
constexpr Seconds kImpactAt{1.8};
constexpr Seconds kBombClipEnd{2.6};
constexpr Seconds kParrotBombAfter{2.7};
constexpr Seconds kBetMoment{1.2};
constexpr Seconds kButtonsAfterBet{2.3};

UIElements& Ui() {
    return UIElements::Current();
}

// Accepts only text that is a whole number from start to end: "12" gives 12 and "-1" gives -1,
// while an empty text, "12a", "+3" or a number too big for int gives nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

AttackController* AttackController::Instance = nullptr;
Reactive<bool> AttackController::InAttack{false};
Event<> AttackController::ScenaryInited;

void AttackController::Init() {
    Instance = this;
    GameManager::Target.Subscribe(*this, [this](const std::shared_ptr<Protocol::Target>& target) {
        // Until the player strikes, a new target sets the scene up afresh. After the strike
        // `_completeAttack` keeps later targets from resetting a scene that is still playing;
        // InitScenary clears it.
        if (target && !_completeAttack) UpdateTarget(target);
    });
    GameManager::OnAttack.Subscribe(*this, [this](const std::shared_ptr<Protocol::Attack>& attack) { _data = attack; });
    Corvex::Client::OnResult.Subscribe(*this, [this](int request, int code, const Corvex::Params& params) {
        if (request != kAttackRequest || code != kResultOk) return;
        // A missing or unreadable piece becomes -2, which keeps it apart from -1, the index used
        // here for the engine.
        const auto piece = params.find("piece");
        HandleAttack(piece == params.end() ? -2 : ParseInt(piece->second).value_or(-2));
    });
}

void AttackController::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

int AttackController::Bet() const {
    return _bet;
}

std::string AttackController::VictimName() const {
    const auto& target = _target.Get();
    return target ? SailraceUtil::PlayerName(target->profile()) : std::string();
}

void AttackController::OnStart() {
    SailraceHandler::OnStart();
    if (_animationEventReciever) {
        _animationEventReciever->OnAnimationEventReceived.Subscribe(
            *this, [this](const std::string& name) { AnimationEvent(name); });
    }
}

void AttackController::AnimationEvent(const std::string& name) {
    if (name != "OnBetMull") return;
    // The multiplier line goes away and the full prize replaces the smaller amount shown so far.
    // After HideScenary `_data` is null, so a late event leaves the prize text alone.
    if (_betLine) _betLine->SetActive(false);
    if (_data) ShowPrizeLine(true);
}

// Also runs when the player changes the target, so it resets everything a previous choice may have
// left: the chosen part, the parrot's turn and the summed prize. It does not touch `_data`, which
// arrives separately through OnAttack.
void AttackController::InitScenary() {
    if (!Corvex::Client::LoggedIn) {
        HideScenary();
        return;
    }
    if (!Block) {
        const auto target = GameManager::Target.Get();
        if (!target || !target->has_ship() || !target->has_profile()) {
            // Nothing to hit: the scene stays closed, and the spin still has to end.
            Log::Warn("attack: no target to attack");
            if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
            return;
        }
        _target.Set(target);
        // Kept from here on, so a bet changed while the scene plays does not alter the multiplier
        // shown with the prize.
        _bet = SlotMachineController::Instance ? SlotMachineController::Instance->SpinBet() : 1;
        InAttack.Set(true);
        if (_parrotNotifier) _parrotNotifier->SetActive(false);
        _onGoalTapped = false;
        _activeAttack = true;
        _completeAttack = false;
        _parrotAttacked = false;
        _finalSum = 0;
        _chosenEngine.reset();
        Ui().Hide("Header", "Main");
        Ui().Hide("ChooseItemToAttack", kCategory);
        Ui().Hide("Prize", kCategory, true);
        Ui().Show("Attack", "Main");
        if (_targetName) _targetName->SetText(VictimName());
        const bool engine = TargetUtil::CanBeAttackedEngine(*target);
        // Outside a race only the cabin can be hit, so the choice is skipped.
        if (SailraceManager::CanPlay()) {
            Ui().Show("ChoosePart", kCategory);
        } else {
            _chosenEngine = false;
            if (Ui().IsVisible("ChoosePart", kCategory)) Ui().Hide("ChoosePart", kCategory);
            ShowHintLine();
            Ui().Show("ChooseItemToAttack", kCategory);
        }
        Ui().Show("Header", kCategory);
        if (_targetUI) _targetUI->AllowChangeTarget();
        SetAttackGoalsState(TargetUtil::CanBeAttackedRoom(*target), engine);
        _showTargetShip(*target);
        _showAttackButtons(true, engine);
        // An empty optional does not equal false, so during a race, when no part has been chosen
        // yet, this does not fire.
        if (_buttons) _buttons->SetActive(false);
        // Outside a race the view opens on the cabin, as if the player had chosen it, once it has come up.
        if (_chosenEngine == false) After(kRoomSelected, Seconds{0}, [] { HomeShip::OnRoomSelected.Execute(); });
    }
    // Raised even when Block skips the set-up, but not after the early returns for a missing login
    // or target.
    ScenaryInited.Raise();
}

void AttackController::UpdateTarget(const std::shared_ptr<Protocol::Target>&) {
    InitScenary();
}

void AttackController::ChoosePart(bool engine) {
    const auto& target = _target.Get();
    if (!target) return;
    if (engine && !TargetUtil::CanBeAttackedEngine(*target)) {
        // The race's bubble tells why the engine is out of reach.
        if (UntilStartController::Instance) UntilStartController::Instance->UntilStartBubble();
        return;
    }
    // Logged only when both parts were open to attack, so the figures count real choices.
    if (TargetUtil::CanBeAttackedEngine(*target) && TargetUtil::CanBeAttackedRoom(*target)) {
        Analyst::LogEvent("ui_attack", "target", engine ? "engine" : "cabin");
    }
    if (UntilStartController::Instance) UntilStartController::Instance->Hide();
    _chosenEngine = engine;
    ShowItemToAttack();
    if (!engine) HomeShip::OnRoomSelected.Execute();
}

void AttackController::ShowItemToAttack() {
    ShowHintLine();
    Ui().Show("ChooseItemToAttack", kCategory);
    Ui().Hide("ChoosePart", kCategory);
}

void AttackController::ShowHintLine() {
    const bool engine = _chosenEngine.value_or(false);
    if (_cabinHint) _cabinHint->SetActive(!engine);
    if (_engineHint) _engineHint->SetActive(engine);
}

void AttackController::SetAttackGoalsState(bool room, bool engine) {
    if (_rooms) _rooms->SetInteractable(room);
    // A locked engine still answers a tap, with the bubble that says why; its tint shows that it is locked.
    if (_machinePart) _machinePart->SetInteractable(true);
    if (_machinePartImage) _machinePartImage->color = engine ? Color::Hex(0xffffff) : disabledColor;
}

// A tap before `_data` has arrived is ignored and leaves the attack open for another try. An
// accepted tap clears `_activeAttack`, so tapping a second item does nothing.
void AttackController::AttackRoom(int index) {
    if (!_activeAttack || !_data) return;
    _isRooms = true;
    _engineHit = false;
    _onGoalTapped = true;
    _activeAttack = false;
    AttackInSailraceLog();
    _showAttackButtons(false, false);
    Ui().Hide("ChooseItemToAttack", kCategory);
    _currentIndex = index;
    GameManager::Attack(index);
    Ui().Hide("Header", kCategory);
    AttackResult();
    if (_targetUI) _targetUI->DontAllowChangeTarget();
}

void AttackController::AttackEngine() {
    if (!_activeAttack || !_data) return;
    AttackInSailraceLog();
    _activeAttack = false;
    _onGoalTapped = true;
    _isRooms = false;
    _engineHit = true;
    _showAttackButtons(false, false);
    Ui().Hide("ChooseItemToAttack", kCategory);
    // The engine has no room index; -1 stands for it in the hit point, the damage and the request.
    _currentIndex = -1;
    AttackResult();
    if (_targetUI) _targetUI->DontAllowChangeTarget();
}

void AttackController::AttackInSailraceLog() {
    // With no race data, nothing is counted and OnAttackHappened is not raised.
    if (!SailraceManager::Data) return;
    const auto& target = _target.Get();
    const bool sameRace = target && target->ship().sailrace() == SailraceManager::Data->id();
    Analyst::Inc(sameRace ? "attack_sailrace_count" : "attack_random_count");
    After("AttackHappened", kAttackHappenedAfter, [this] { OnAttackHappened.Raise(); });
}

void AttackController::AttackResult() {
    RaidSound::Play("click");
    // Set before the event goes out, so a target published by one of its listeners cannot set the
    // scene up again.
    _completeAttack = true;
    OnAttack.Raise(_target.Get(), _data ? static_cast<int>(_data->Type()) : 0);
    Attack();
}

void AttackController::Attack() {
    if (!_data) return;
    // Runs once for the player's bomb and once more for the parrot's, adding the same prize each
    // time: a prize of 500 gives 500 after the first bomb and 1000 after the second.
    _finalSum += _data->prize();
    if (_data->Type() == Protocol::AttackType::AtDefend) {
        UseShield(_finalSum);
    } else {
        SuccedAttack(_finalSum);
    }
}

// With `full` the line shows the whole sum; otherwise it shows the amount the raid rules give for
// this bet, until the multiplication has been played.
void AttackController::ShowPrizeLine(bool full) {
    const std::int64_t amount = full ? _finalSum : raid_rules::AttackShownAmount(_finalSum, Bet());
    const bool defended = _data && _data->Type() == Protocol::AttackType::AtDefend;
    const char* key = defended ? "Attack.ShowResult" : "Attack.SuccedResult";
    if (_rewardText) _rewardText->SetText(MUtil::Tr(key, VictimName(), UtilFormating::GetMoneyString(amount)));
    if (_prizeAmount) _prizeAmount->SetText(UtilFormating::GetMoneyString(amount));
    if (_prizeTitle) _prizeTitle->SetText(MUtil::Tr(defended ? "Attack.Shielded" : "Attack.PrizeTitle"));
}

void AttackController::UseShield(std::int64_t) {
    Ui().Show("Shield", kCategory);
    RaidSound::Play("ship_shield_block");
    if (_bombSound) _bombSound->PlayShieldSound();
    ShowPrizeLine(false);
    // The two timers run side by side: CompleteAttack comes at 2 s, and the prize follows at 2.2
    // s.
    After("CompleteAttack", kShieldHolds, [this] { CompleteAttack(); });
    After("ShieldClip", kShieldClipEnd, [this] { HandleBombAnimationComplete(); });
}

void AttackController::SuccedAttack(std::int64_t) {
    Node* start = _parrotAttacked ? _defaultParrotAttackPosition.TryGet() : _defaultAttackPosition.TryGet();
    if (_attackAssistRect && start) _attackAssistRect->SetWorldPosition(start->WorldPosition());
    Ui().Show("AnimationBomb", kCategory, true);
    if (_blast) _blast->SetActive(false);
    PlayBombClip();
    const int index = _engineHit ? -1 : _currentIndex;
    Node* goal = _hitPoint(index);
    // With no hit point the bomb stays at its start, and with no start either it goes to the world
    // origin, so the clip still plays through and the scene can end.
    Vec2 point = goal ? goal->WorldPosition() : (start ? start->WorldPosition() : Vec2{0, 0});
    // Stops any earlier flight, since two routines moving the same node would pull it toward
    // different goals.
    _bomb.Stop();
    _bomb = Run(AssistanceBomb(point));
    ShowPrizeLine(false);
}

void AttackController::PlayBombClip() {
    if (_bombSound) _bombSound->PlayBombSound();
    // Both delays count from the clip's start, so the damage and blast show 0.8 s before the clip
    // is hidden.
    After("BombClip", kImpactAt, [this] { ShowDamageAfterAttack(); });
    After("BombClip", kBombClipEnd, [this] {
        Ui().Hide("AnimationBomb", kCategory, true);
        HandleBombAnimationComplete();
    });
}

// `goal` is taken by value because the routine outlives the call that starts it, and a reference
// to the caller's point would dangle after the first wait.
Routine AttackController::AssistanceBomb(Vec2 goal) {
    const Seconds start = GetEngine().Clock().time;
    float speed = 0;
    while (GetEngine().Clock().time - start < kBombFlight) {
        const float dt = GetEngine().Clock().delta.count();
        if (speed < _animMaxSpeed) speed += dt * _animSpeedAcceleration;
        if (_attackAssistRect) {
            const Vec2 at = _attackAssistRect->WorldPosition();
            // Covers a share of the remaining way each frame: a frame of 0.02 s at speed 5 gives
            // 0.02 * 5 * 4 = 0.4. A long frame of 0.1 s would give 2, and the clamp to 1 keeps the
            // bomb from overshooting.
            const float share = std::clamp(dt * speed * 4.0f, 0.0f, 1.0f);
            _attackAssistRect->SetWorldPosition(at + (goal - at) * share);
        }
        co_await NextFrame();
    }
    // Steps that cover only a share of the way may end short of the goal, so the last bit is
    // closed here.
    if (_attackAssistRect) _attackAssistRect->SetWorldPosition(goal);
    co_await Wait(kBombSettle);
    CompleteAttack();
}

void AttackController::CompleteAttack() {
    // The parrot's bomb flies through the same routine but sends no request of its own.
    if (_parrotAttacked) return;
    GameManager::Attack(_isRooms ? _currentIndex : -1);
}

void AttackController::ShowDamageAfterAttack() {
    _showDamage(_engineHit ? -1 : _currentIndex);
    if (_blast) _blast->SetActive(true);
}

void AttackController::HandleBombAnimationComplete() {
    // The parrot gets one turn, and none after a shielded attack. The method returns here without
    // starting a timer, so the scene waits until StartParrotAttack is called; when that second
    // bomb ends, `_parrotAttacked` is true and the prize follows.
    if (_data && _data->parrot() && !_parrotAttacked && _data->Type() != Protocol::AttackType::AtDefend) {
        Ui().Show("ParrotAttack", kCategory);
        Ui().Hide("ChooseItemToAttack", kCategory);
        RaidSound::Play("parrot_attack_bomb");
        if (_rewardText) {
            _rewardText->SetText(
                MUtil::Tr("Attack.SuccedResult", VictimName(), UtilFormating::GetMoneyString(_finalSum)));
        }
        Analyst::LogEvent("Pet_ability_used", Json{{"type", "parrot"}, {"ParrotAttackCoin", _data->prize()}});
        return;
    }
    Ui().Hide("Shield", kCategory);
    Ui().Show("Prize", kCategory);
    ShowMultiplier();
}

void AttackController::HandleAttack(int piece) {
    Log::Info("HandleAttack: {}", piece);
    // The parrot's item must be one the scene can show; anything else hits the player's own item again.
    _parrotAttackIndex = _hitPoint(_engineHit ? -1 : piece) ? piece : _currentIndex;
}

void AttackController::StartParrotAttack() {
    if (_parrotAttacked) return;
    // Set before the second Attack, because SuccedAttack picks the parrot's starting point by it.
    // It also makes repeated calls do nothing.
    _parrotAttacked = true;
    _currentIndex = _parrotAttackIndex;
    Ui().Hide("ParrotAttack", kCategory);
    if (_data) After("ParrotBomb", kParrotBombAfter, [this] { Attack(); });
}

void AttackController::ShowMultiplier() {
    const int bet = Bet();
    if (_betText) _betText->SetText(MUtil::Tr("SlotMachine.Bet.Win") + " X" + std::to_string(bet));
    if (_betLine) _betLine->SetActive(bet > 1);
    // A bet of 1 has nothing to multiply, so the full prize and the buttons show at once. With a
    // bet of 3 the smaller amount shows first, "OnBetMull" is sent after 1.2 s and the buttons
    // come at 2.3 s.
    ShowPrizeLine(bet <= 1);
    if (bet > 1) {
        // The prize clip's moment where the bet's multiplication completes the prize.
        After("ShowMultiplier", kBetMoment, [this] {
            // The event is sent only while the receiver's node is active, so nothing is multiplied
            // on a hidden prize view.
            if (_animationEventReciever && _animationEventReciever->GetNode().ActiveInHierarchy())
                _animationEventReciever->ReceiveAnimationEvent("OnBetMull");
        });
        After("ShowButtons", kButtonsAfterBet, [this] { ShowButtons(); });
    } else {
        ShowButtons();
    }
    if (_parrotAttacked && _parrotNotifier) _parrotNotifier->SetActive(true);
}

void AttackController::Share() {
    if (!Services::device) return;
    // Copied for the callback, which may run after another attack has changed `_finalSum`.
    const std::int64_t prize = _finalSum;
    Services::device->ShareText(
        MUtil::Tr("Share.Attack", VictimName()), MUtil::Tr("Share.Button"), [prize](bool shared) {
            if (shared) Analyst::LogEvent("Share_attack_button", "Prize_value", UtilFormating::GetMoneyString(prize));
        });
}

void AttackController::ShowButtons() {
    if (_buttons) _buttons->SetActive(true);
}

void AttackController::HideScenary() {
    // Dropping the data and the active flag first makes any later tap on a room or the engine do
    // nothing.
    _data = nullptr;
    _activeAttack = false;
    InAttack.Set(false);
    Ui().Hide("Prize", kCategory);
    Ui().Hide("Shield", kCategory, true);
    Ui().Hide("ParrotAttack", kCategory, true);
    Ui().Hide("AnimationBomb", kCategory, true);
    Ui().Hide("ChooseItemToAttack", kCategory, true);
    Ui().Hide("ChoosePart", kCategory, true);
    Ui().Hide("Attack", "Main");
    Ui().Show("Header", "Main");
    Ui().Hide("Header", kCategory);
    // Cancels the pending steps, so no delayed bomb, prize or button shows up in the closed scene.
    // The bomb's routine is held separately and is stopped on its own.
    CancelAll();
    _bomb.Stop();
    if (_bombSound) _bombSound->Silence();
    if (_buttons) _buttons->SetActive(false);
    if (MusicManager::Instance) MusicManager::Instance->OpenSlotMachine();
}

void AttackController::Disconnect() {
    StopRoutines();
    CancelAll();
    HideScenary();
    _activeAttack = false;
    // Marks the attack as finished, so a target that arrives after the connection returns does not
    // open the scene by itself.
    _completeAttack = true;
    if (_targetUI) _targetUI->AllowChangeTarget();
}

}  // namespace sr
