#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "session/sailrace_handler.h"
#include "slot/bonus/bonus_wheel_manager.h"

namespace sr {

class Button;
class Label;
class MShopOffer;
class Node;

/// The bonus wheel's popup ("BonusWheel", "Main"): a wheel of coin amounts that spins for free once the server's
/// cool-down has run out and, in between, on premium spins bought in the store, which pay the amount times the
/// configured multiplier. The server draws the cell; the wheel turns its labels so that the drawn cell stops under
/// the pointer, reports the end of the spin and shows the prize the server confirms. It runs while the popup is
/// hidden, so that the face and counts are right when it opens.
class BonusWheelController : public SailraceHandler {
public:
    // Set by the scene.
    std::vector<Ref<Label>> _freeWheelPositions;
    std::vector<Ref<Label>> _premiumSimpleWheelPositions;
    std::vector<Ref<Label>> _premiumWheelPositions;
    Ref<Node> _blocker;
    Ref<Node> _wheel;  // turned by the spin
    Ref<Node> _freeFace;
    Ref<Node> _premiumFace;
    /// Plays the wheel's face clips: "ShowPremium" as the premium face comes, "HidePremium" as it goes.
    std::function<void(const char* trigger)> _animator = [](const char*) {};
    std::vector<Ref<Node>> _prizeParticles;
    Ref<Label> _prizeText;
    Ref<Node> _timer;
    Ref<Label> _timerText;
    Ref<Node> _premiumSpinButton;
    Ref<Label> _premiumSpinButtonText;
    Ref<Node> _freeSpinButton;
    Ref<Button> _premiumSpinBuy;
    Ref<Label> _premiumSpinPrice;
    Ref<Node> _goldRoot;
    Ref<Label> _goldText;

    void SpinButton();
    void ChangeCells();
    void EndSpin();
    void HideReward();
    void Close();
    void EndRewardSequence();
    void Block();
    void UnBlock();
    void CoinsSound();
    void UpdateCoins();

    [[nodiscard]] bool Spinning() const { return _waitForAquire; }

protected:
    void Init() override;
    void Disconnect() override;

private:
    void StartSpin();
    void ShowReward(std::int64_t prize);
    void UpdateCells(const std::vector<BonusWheelData>& cells, int offset);
    void SwitchWheel(bool premium);
    void ApplyFace(bool premium);
    void BuyPremiumSpin();
    void BuyPremiumSpinCallback(bool ok);
    void ButtonRule();
    void UpdateOffer();
    void ClearSpin();
    Routine SpinClip();
    Routine IncrementMoney(std::int64_t target);
    Routine RewardClip();

    const MShopOffer* _rerollOffer = nullptr;
    int _rerollIndex = 0;
    bool _rewardIsShowing = false;
    bool _premiumIsSet = false;
    bool _inPremiumState = false;
    bool _fakeSpinMinus = false;
    bool _waitForAquire = false;
    bool _startSpin = false;
    std::int64_t _oldMoney = 0;
    Subscription _faceWait;
    Subscription _purchase;
    RoutineHandle _spin;
    RoutineHandle _count;
    RoutineHandle _reward;
};

/// The slot page's button of the bonus wheel: locked below the wheel's room (a tap then says from which room it
/// opens), glowing at most every 5 s while a spin is available, and opening the popup unless a spin of the slot
/// machine is under way.
class BonusWheelButton : public SailraceHandler {
public:
    // Set by the scene.
    Ref<Node> _activeLook;
    Ref<Node> _inactiveLook;
    Ref<Node> _bonusText;
    Ref<Node> _lock;
    Ref<Node> _notification;
    Ref<Label> _notificationText;
    Ref<Node> _vfx;
    /// Plays the button's clip "ShowVFX", whose end calls `DeactivateVFX`; unset, the glow only blinks.
    std::function<void(const char* trigger)> _animator;

    void OpenBonusWheel();
    void DeactivateVFX();

protected:
    void Init() override;

private:
    void ActivateVFX();
};

}  // namespace sr
