/*
 * Runs a spin from the press to the shown prize, and draws the energy bar. Spin sets Blocked,
 * sends the bet and starts the reels; the answer, or a fallback timer, leads to Stop, which turns
 * the result into a line for SlotMachineAssistStop. The last reel's stop claims and shows the
 * prize, and ShowedPrize makes the machine idle again. _phase tracks these steps and
 * _droppedResult carries the answer between them. The bar follows GameManager's energy and limit,
 * except while a chest holds it.
 */
#include "slot/slot_machine_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_player.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "slot/bet_manager.h"
#include "slot/button_controller.h"
#include "slot/raids/show_target.h"
#include "slot/skip_energy_offer.h"
#include "slot/slot_machine_assist_stop.h"
#include "slot/ui_slot_machine_result.h"
#include "ui/sound/settings_audio_source.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {
// The longest wait for an answer before the reels are stopped without one.
constexpr Seconds kFallbackStop{4};
// The shortest time between the start of the reels and a stop caused by an answer or a return of
// focus.
constexpr Seconds kMinimumSpin{0.5};
constexpr Seconds kBarDelay{2};
constexpr Seconds kAfterRise{1};
// In units of energy, not of the bar: a rise of 10 takes about 50 frames whatever the limit is.
constexpr float kFillPerFrame = 0.2f;
constexpr const char* kStopName = "Stop";
constexpr const char* kCategory = "SlotMachine";
constexpr const char* kChest = "Chest";

/// The result of a spin that had no answer on the first spin after a login, and after any shown result.
MDroppedResult Placeholder() {
    return {SlotType::Event, SlotType::Coin, 0, 0};
}
MDroppedResult ResetValue() {
    return {SlotType::TourCoin, SlotType::Coin, 0, 0};
}
}  // namespace

SlotMachineController* SlotMachineController::Instance = nullptr;
Reactive<bool> SlotMachineController::Blocked{false};
Command<> SlotMachineController::OnComplete;
std::function<void()> SlotMachineController::ActivateNoEnergy;
// May stay null. Init subscribes to it just once, so it has to be set before Init for a chest to
// hold the bar.
const Reactive<bool>* SlotMachineController::ChestBlocked = nullptr;
std::function<void(int)> SlotMachineController::SendSpin = [](int bet) { GameManager::SlotMachineGenerate(bet); };
std::function<void()> SlotMachineController::SendClaim = [] { GameManager::SlotMachineAcquire(); };
std::function<bool()> SlotMachineController::SpinHeld;

SlotMachineController::SlotMachineController() = default;
SlotMachineController::~SlotMachineController() = default;

bool SlotMachineController::InSlotMachinePage() {
    return UINavigation::InSlotMachinePage();
}

void SlotMachineController::Init() {
    Instance = this;
    // Page switches wait while a spin runs.
    UINavigation::SpinRunning = [] { return IsSpin(); };
    GameManager::Energy.Subscribe(*this, [this](int value) { HandleEnergy(value, false); });
    GameManager::EnergyLimit.Subscribe(*this, [this](int value) { HandleEnergyLimit(value, false); });
    _lootItems = SlotMachineDatabase::Container();
    std::vector<Wheel*> wheels;
    for (auto& wheel : _wheels) {
        wheel.Init(_lootItems);
        // The assist keeps these raw pointers, so the wheels must not change their address while
        // it lives.
        wheels.push_back(&wheel);
    }
    _slotMachineAssist = std::make_unique<SlotMachineAssistStop>(wheels, _lootItems);
    // The reels are stopped left to right, so the stop of the last one means that the whole line
    // has settled.
    _wheels[2].onStop.Subscribe(*this, [this] { OnStopWheel(); });
    _loop = std::make_unique<AudioSource>();
    _loop->SetLoop(true);
    GetNode().Add<SettingsAudioSource>()._source = _loop.get();
    if (_plus) _plus->SetActive(true);
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile) return;
        if (_hintTextForAutoSpin) _hintTextForAutoSpin->SetActive(IsEnableAutoSpin());
        const bool subscribed = profile->has_subscription();
        if (_energyPlus) _energyPlus->SetActive(!subscribed);
        if (_plus) _plus->SetActive(!subscribed);
    });
    // A result can lead straight to Stop, which uses _slotMachineAssist, so this comes after the
    // assist is built.
    GameManager::DroppedResult.Subscribe(
        *this, [this](const std::shared_ptr<const MDroppedResult>& result) { HandleDropResult(result); });
    // While this is set, HandleEnergy and HandleEnergyLimit leave the bar as it is unless told to
    // ignore it.
    if (ChestBlocked) ChestBlocked->Subscribe(*this, [this](bool blocked) { _disableEffects = blocked; });
}

void SlotMachineController::AfterStart() {
    // A chest holds the bar still while it opens; its energy and its room for more are drawn when they fly.
    UIElements& ui = UIElements::Current();
    if (UIElement* limit = ui.First("EnergyLimit", kChest)) {
        limit->onOutFinish.Subscribe(*this, [this] {
            // Waits for the first profile change after the flight, just once, and draws its limit
            // even if the chest still holds the bar.
            auto next = std::make_shared<Subscription>();
            *next = LoginManagerUtil::AddToDisconnect(
                GameManager::RxData.SubscribeChanges(*this, [this, next](const GameManager::Profile& profile) {
                    if (!profile) return;
                    next->Dispose();
                    HandleEnergyLimit(profile->EnergyLimit(), true);
                }));
        });
    }
    if (UIElement* energy = ui.First("Energy", kChest)) {
        energy->onInStart.Subscribe(*this, [this] {
            // The profile at hand may already hold the chest's energy: then the wait ends inside the subscribe.
            struct Wait {
                Subscription subscription;
                bool done = false;
            };
            auto wait = std::make_shared<Wait>();
            wait->subscription = LoginManagerUtil::AddToDisconnect(
                GameManager::RxData.Subscribe(*this, [this, wait](const GameManager::Profile& profile) {
                    // An energy equal to the bar's is not news yet, so the wait goes on until a
                    // profile brings another value.
                    if (wait->done || !profile || profile->Energy() == _energy) return;
                    wait->done = true;
                    wait->subscription.Dispose();
                    // Drawn directly, because HandleEnergy would drop the value while the chest
                    // holds the bar.
                    DrawEnergy(profile->Energy());
                }));
            // When the callback ran inside the subscribe, the subscription was not assigned yet
            // and its Dispose could not reach it; this ends the real one.
            if (wait->done) wait->subscription.Dispose();
        });
    }
}

void SlotMachineController::Destroyed() {
    // Another controller may have taken Instance by now, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
    PlayLoop(false);
}

bool SlotMachineController::IsEnableAutoSpin() {
    // Auto-spin waits while a tutorial shows the first spins or the race's own first steps.
    const std::string& step = GameManager::Tutorial.Get();
    const bool inTutorial = GameManager::InTutorial();
    const bool raceOpen = SailraceManager::TutorialIsActive.Get();
    // One true case is enough. Outside both tutorials auto-spin is free; in the main one it needs
    // step "Autoroll" or "MainFinal"; with the race's tutorial open, any step but "Sailrace" and
    // "Fuel" will do. In the main tutorial at "Fuel" none of the three holds.
    const bool betweenParts = !inTutorial && !raceOpen;
    const bool autorollOrMainFinal = inTutorial && (step == "Autoroll" || step == "MainFinal");
    const bool notSailraceOrFuelSteps = raceOpen && step != "Sailrace" && step != "Fuel";
    return betweenParts || autorollOrMainFinal || notSailraceOrFuelSteps;
}

void SlotMachineController::Spin() {
    if (!InSlotMachinePage() || IsSpin() || (SpinHeld && SpinHeld())) return;
    SoundPlayer::Play("slot_press_start");
    BetManager& bets = BetManager::Instance();
    // The bet multiplier is also the energy a spin needs: at a multiplier of 3, an energy of 2
    // opens the offer instead.
    if (GameManager::Energy.Get() < bets.BetMultiplier()) {
        if (ActivateNoEnergy) {
            ActivateNoEnergy();
        } else {
            // Set before the popup opens, so that closing it runs SkipEnergyOffer::OnSkip.
            SkipEnergyOffer::UseSkip = true;
            UIElements::Current().Show("OfferEnergy", "Offers");
        }
        return;
    }
    // Done before the reels turn again, or a chain left from the last spin could stop a reel of
    // this one.
    _slotMachineAssist->Drop();
    _phase = Phase::Spinning;
    SlotMashineRunned.Raise();
    // In auto-spin the last result's name and text are left alone here.
    if (!ButtonController::IsAutoSpin.Get()) {
        UIElements::Current().Hide("ResultName", kCategory);
        if (_resultText) _resultText->SetText("");
    }
    _onBlock();
    if (_showTargetUI) _showTargetUI->DontAllowChangeTarget();
    // Remembered so that the result is shown with the bet that was sent, whatever BetManager holds
    // by then.
    _spinBet = bets.BetMultiplier();
    SendSpin(_spinBet);
    Blocked.Set(true);
    // The starts are chained: reel 0's hook starts reel 1, together with the sound and the loop,
    // and reel 1's hook starts reel 2, whose own hook does nothing. All are set before reel 0
    // starts.
    _wheels[0].StartNextWheel = [this] {
        SpinWheel(1);
        SoundPlayer::Play("slot_spin_start");
        PlayLoop(true);
    };
    _wheels[1].StartNextWheel = [this] { SpinWheel(2); };
    _wheels[2].StartNextWheel = [] {};
    SpinWheel(0);
    _timeSpin = Time::Now();
    Cancel(kStopName);
    // An answer cancels this timer under the same name, so it fires only when none has come within
    // the four seconds.
    After(kStopName, kFallbackStop, [this] { Stop(); });
}

void SlotMachineController::SpinWheel(int index) {
    _wheels.at(static_cast<std::size_t>(index)).StartSpin();
}

void SlotMachineController::HandleDropResult(const std::shared_ptr<const MDroppedResult>& result) {
    if (!result) return;
    _droppedResult = *result;
    StopNoSoonerThanMinimum();
}

void SlotMachineController::StopNoSoonerThanMinimum() {
    // Either the fallback or an earlier delayed stop may be pending; only one stop should remain.
    Cancel(kStopName);
    const Seconds since = Time::Now() - _timeSpin;
    if (since > kMinimumSpin) {
        Stop();
    } else {
        // An answer 0.2 seconds into the spin waits another 0.3; one after 0.6 seconds stops the
        // reels at once.
        After(kStopName, kMinimumSpin - since, [this] { Stop(); });
    }
}

void SlotMachineController::OnFocus(bool focused) {
    // On return to the game a running spin does not wait out the fallback: it stops with the
    // result at hand, answered or not.
    if (focused && IsSpin()) StopNoSoonerThanMinimum();
}

void SlotMachineController::Stop() {
    Cancel(kStopName);
    // Empty when no result has come since the start, a join or a disconnect. After a shown prize
    // it holds ResetValue instead, so an unanswered spin then stops on that one.
    if (!_droppedResult) _droppedResult = Placeholder();
    if (!_result) _result = SlotMachineGenerator().Generate(*_droppedResult);
    _stopRequestedAt = Time::Now();
    _slotMachineAssist->StopWheel(*_result);
    // Used up by this stop, so that the next one generates its own line.
    _result.reset();
}

void SlotMachineController::OnStopWheel() {
    PlayLoop(false);
    // Empty after a join or a disconnect: a reel that settles then claims and shows nothing.
    if (!_droppedResult) return;
    // A copy, because what runs below may reach ShowedPrize, which overwrites _droppedResult.
    const MDroppedResult result = *_droppedResult;
    if (result.CountSlots != 0) SendClaim();
    // Set before the listeners and ShowResult run: ShowedPrize refuses to end a spin that is still
    // Spinning, so a prize that finished at once would otherwise leave the machine blocked.
    _phase = Phase::Shown;
    SlotMashineStopped.Raise(result);
    UISlotMacineResult::ShowResult(result, _spinBet);
    BetManager::Instance().Check();
}

void SlotMachineController::ShowedPrize() {
    if (_phase == Phase::Spinning) {
        Log::Warn("A shown prize was reported while the reels still turn; the spin goes on");
        return;
    }
    // Nothing to end: a banner hidden by a dropped connection, say.
    if (_phase == Phase::Idle && !Blocked.Get()) return;
    _phase = Phase::Idle;
    if (_showTargetUI) _showTargetUI->AllowChangeTarget();
    // Drops a wait left by an earlier prize, so that it can't clear Blocked in the middle of this
    // one.
    _unblockWait.Dispose();
    // With a chest open only Blocked waits for it to close; the phase and the target card are
    // released at once.
    if (ChestBlocked && ChestBlocked->Get()) {
        _unblockWait = ChestBlocked->SubscribeChanges(*this, [this](bool blocked) {
            if (blocked) return;
            _unblockWait.Dispose();
            Blocked.Set(false);
        });
    } else {
        Blocked.Set(false);
    }
    _onUnBlock();
    _droppedResult = ResetValue();
    // Comes last, with the phase idle and the result reset, so that nothing here overwrites the
    // state of a spin which a listener starts.
    OnComplete.Execute();
}

void SlotMachineController::CompleteJoin() {
    Blocked.Set(false);
    _phase = Phase::Idle;
    _timeSpin = Seconds{0};
    // Left empty rather than set to ResetValue, so that an unanswered first spin stops on
    // Placeholder.
    _droppedResult.reset();
    for (auto& wheel : _wheels) wheel.Reset();
}

void SlotMachineController::Disconnect() {
    // Stop cancels the pending timer but also starts a new chain, which the Drop at the end
    // removes. The assist is null until Init has run.
    if (_slotMachineAssist) Stop();
    _timeSpin = Seconds{0};
    // Has to follow Stop, which fills an empty result; OnStopWheel then finds nothing to claim.
    _droppedResult.reset();
    _phase = Phase::Idle;
    Blocked.Set(false);
    _onUnBlock();
    UISlotMacineResult::HandleDisconnect();
    // The reels freeze where they are, so no last reel's stop would end the loop.
    PlayLoop(false);
    if (_slotMachineAssist) _slotMachineAssist->Drop();
}

void SlotMachineController::OnFixedStep() {
    // Without steps the reels stand still, which is how leaving the spin phase freezes them.
    if (!IsSpin()) return;
    const float dt = static_cast<float>(Time::kFixedStep.count());
    for (auto& wheel : _wheels) wheel.FixedStep(dt);
}

bool SlotMachineController::LoopPlaying() const {
    return _loop && _loop->IsPlaying();
}

void SlotMachineController::PlayLoop(bool play) {
    if (!_loop) return;
    if (!play) {
        _loop->Stop();
        return;
    }
    if (_slotRunningMusic.empty()) return;
    // The clip is looked up on the first play and kept for later spins.
    if (!_loop->Clip()) _loop->SetClip(SoundPlayer::Clip(_slotRunningMusic));
    _loop->Play();
}

// --- Energy bar ---------------------------------------------------------------------------------------------------

void SlotMachineController::HandleEnergy(int value, bool ignoreDisableEffects) {
    if (_disableEffects && !ignoreDisableEffects) return;
    DrawEnergy(value);
}

void SlotMachineController::DrawEnergy(int value) {
    // A newer value replaces the older one's fill and final write.
    _energyRoutine.Stop();
    // The fill is a routine of its own, so stopping the outer one alone would leave it moving the
    // bar.
    _fillRoutine.Stop();
    // With the node inactive there is no rise to show, so number and bar are written at once.
    if (!GetNode().ActiveInHierarchy()) {
        _energy = value;
        ShowEnergyText(value, GameManager::EnergyLimit.Get());
        return;
    }
    _energyRoutine = Run(SetCurrentEnergyValue(value));
}

void SlotMachineController::HandleEnergyLimit(int value, bool ignoreDisableEffects) {
    if (_disableEffects && !ignoreDisableEffects) return;
    // An energy of 60 under a new limit of 50 reads "50/50", but _energy keeps the 60, from which
    // the next rise is measured. A limit of 0 leaves the number uncapped and the bar empty.
    const int shown = value > 0 ? std::clamp(_energy, 0, value) : std::max(_energy, 0);
    if (_energyText) _energyText->SetText(std::to_string(shown) + "/" + std::to_string(value));
    if (_energyImg) _energyImg->SetFillAmount(value > 0 ? float(shown) / float(value) : 0.0f);
}

void SlotMachineController::ShowEnergyAdd(const std::string& animationName) {
    if (_energyAnimator) _energyAnimator->Play(animationName);
}

void SlotMachineController::ShowRollEnergyAdd(const std::string& animationName) {
    if (_energyRollAnimator) _energyRollAnimator->Play(animationName);
}

// Shows a flight of added energy after two seconds or, while a chest is open, when the chest's own
// energy has gone out. The delayed calls keep the bare pointer, so the name must outlive them, as
// a string literal does.
void SlotMachineController::ShowFlightLater(const char* name) {
    UIElement* chestEnergy =
        ChestBlocked && ChestBlocked->Get() ? UIElements::Current().First("Energy", kChest) : nullptr;
    if (!chestEnergy) {
        After(name, kBarDelay, [name] { UIElements::Current().Show(name, kCategory); });
        return;
    }
    auto flown = std::make_shared<Subscription>();
    *flown = chestEnergy->onOutFinish.Subscribe(*this, [flown, name] {
        flown->Dispose();
        UIElements::Current().Show(name, kCategory);
    });
}

void SlotMachineController::ShowEnergyText(int value, int limit) {
    const int shown = limit > 0 ? std::min(value, limit) : value;
    if (_energyText) _energyText->SetText(std::to_string(shown) + "/" + std::to_string(limit));
    if (_energyImg) _energyImg->SetFillAmount(limit > 0 ? std::clamp(float(value) / float(limit), 0.0f, 1.0f) : 0.0f);
}

// A value that is equal or lower is drawn without a flight. A rise is split at the limit: from 45
// to 60 with a limit of 50, the bar's label says "+5" and, a second later, the label for the rest
// says "+10". A rise that starts at the limit, say from 50 to 60, skips the bar and shows only the
// "+10".
Routine SlotMachineController::SetCurrentEnergyValue(int value) {
    const int limit = GameManager::EnergyLimit.Get();
    int extra = 0;
    if (value <= _energy) {
        if (_energyImg) _energyImg->SetFillAmount(limit > 0 ? std::clamp(float(value) / float(limit), 0.0f, 1.0f) : 0);
    } else if (_energy < limit) {
        if (_energyAnimationsParent) _energyAnimationsParent->SetActive(true);
        // Not awaited: the bar fills while this routine goes on, and the handle lets DrawEnergy
        // stop it.
        _fillRoutine = Run(FillEnergyBar(float(_energy), float(value)));
        const int rise = value - _energy;
        if (_energy + rise < limit) {
            if (_addedEnergyText) _addedEnergyText->SetText("+" + std::to_string(rise));
        } else {
            if (_addedEnergyText) _addedEnergyText->SetText("+" + std::to_string(limit - _energy));
            extra = value - limit;
        }
        ShowFlightLater("BarEnergy");
        // Written before the wait, because a newer value stops this routine there and must measure
        // its own rise from this value, not from the old one.
        _energy = value;
        co_await Wait(kAfterRise);
    } else {
        if (_energyAnimationsParent) _energyAnimationsParent->SetActive(true);
        extra = value - _energy;
    }
    if (extra > 0) {
        ShowFlightLater("BarRollEnergy");
        if (_addedRerollsText) _addedRerollsText->SetText("+" + std::to_string(extra));
    }
    // Needed for the other two cases, a fall and a rise from the limit, which have not stored the
    // value yet.
    _energy = value;
    const int shown = limit > 0 ? std::min(value, limit) : value;
    if (_energyText) _energyText->SetText(std::to_string(shown) + "/" + std::to_string(limit));
}

Routine SlotMachineController::FillEnergyBar(float from, float to) {
    float running = from;
    while (running < to) {
        // Read anew in each frame, so that a limit which changes during the fill rescales the bar.
        const int limit = GameManager::EnergyLimit.Get();
        // The clamp keeps the bar full past the limit: from 45 to 60 with a limit of 50, about 25
        // of some 75 frames move it.
        if (_energyImg) _energyImg->SetFillAmount(limit > 0 ? std::clamp(running / float(limit), 0.0f, 1.0f) : 0.0f);
        running += kFillPerFrame;
        co_await NextFrame();
    }
}

}  // namespace sr
