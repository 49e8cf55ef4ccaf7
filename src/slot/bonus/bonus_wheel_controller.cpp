/*
 * Runs the wheel's popup from the tap to the counted prize. `StartSpin` asks for a cell and starts
 * `SpinClip`, which relabels the wheel in mid-turn and ends in `EndSpin`, where the prize is
 * requested. The answer comes back through `OnAcquire` to `ShowReward`, and `RewardClip` then
 * counts the money up and finishes in `HideReward`. `_waitForAquire` holds from the start until
 * `HideReward` or `ClearSpin`, and keeps a second tap or a close from cutting in. The button at
 * the end of the file opens the popup and glows while a spin is available.
 */
#include "slot/bonus/bonus_wheel_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "platform/services/store.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/services.h"
#include "ship/ship_manager.h"
#include "slot/raids/raid_rules.h"
#include "slot/raids/raid_sound.h"
#include "slot/slot_machine_controller.h"
#include "ui/busy_ui.h"

namespace sr {

namespace {

constexpr Seconds kSpinLength{3.6};
// Late enough in the turn for the server's cell to have arrived.
constexpr Seconds kChangeCellsAt{1.4};
// Has to stay a whole number: the last angle, -2160 degrees, then looks the same as the 0 that
// `SpinClip` sets at the end, and the wheel does not jump.
constexpr float kSpinTurns = 6;
constexpr Seconds kCountStep{0.01};
// This and the next three times count from the start of `RewardClip`, which waits for the
// differences: 0.3, 0.2, 1.1 and 0.8 s. They must therefore stay in ascending order.
constexpr Seconds kRewardCoinsAt{0.3};
constexpr Seconds kRewardCountAt{0.5};
constexpr Seconds kRewardEndAt{1.6};
constexpr Seconds kRewardOnScreen{2.4};
constexpr Seconds kFaceChange{0.45};
constexpr Seconds kVfxPause{5};
constexpr Seconds kVfxBlink{1.2};
constexpr Seconds kNotificationTime{3};

UIElements& Ui() {
    return UIElements::Current();
}

bool TimeRunning() {
    return BonusWheelManager::Timeout.Get().has_value();
}

// Drops the fraction of a second and lets the hours run past 24: 90,061,000 ms gives "25:01:01".
std::string TimerText(std::chrono::milliseconds left) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::vector<MShopOffer*> WheelOffers() {
    return GameModel::Project ? GameModel::Project->BonusWheels() : std::vector<MShopOffer*>();
}

}  // namespace

void BonusWheelController::Init() {
    _rerollIndex = 0;
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        // While the popup is visible the label keeps the old balance, because `IncrementMoney`
        // counts up from it once the prize is shown.
        if (!profile || Ui().IsVisible("BonusWheel", "Main")) return;
        _oldMoney = profile->money();
        if (_goldText) _goldText->SetText(UtilFormating::GetMoneyString(_oldMoney));
    });
    BonusWheelManager::OnData.Subscribe(*this, [this] {
        // During a spin one premium spin is taken off before the server's count drops, so a count
        // of 1 reads "0/1". The clamp keeps a free spin, with a count of 0, from showing -1.
        const int shown = std::max(0, BonusWheelManager::Premium.Get() - (_fakeSpinMinus ? 1 : 0));
        if (_premiumSpinButtonText) _premiumSpinButtonText->SetText(std::to_string(shown) + "/1");
        ButtonRule();
    });
    BonusWheelManager::OnAcquire.Subscribe(*this, [this](std::int64_t prize) { ShowReward(prize); });
    // A refused spin shows no prize and leaves neither the face nor the count stuck, so the popup can close.
    BonusWheelManager::OnRefused.Subscribe(*this, [this] {
        ClearSpin();
        // Comes after `ClearSpin`, so the count is redrawn without the spin that had been taken
        // off.
        BonusWheelManager::OnData.Execute();
    });
    BonusWheelManager::WheelData.Subscribe(*this,
                                           [this](const std::vector<BonusWheelData>& cells) { UpdateCells(cells, 0); });
    BonusWheelManager::Timeout.Subscribe(*this, [this](const BonusWheelManager::TimeLeft& left) {
        if (_timer) _timer->SetActive(left.has_value());
        if (_timerText)
            _timerText->SetText(left ? MUtil::Tr("BonusWheel.timer") + " " + TimerText(*left) : std::string());
        // `Timeout` changes over and over while it counts down. `_premiumIsSet` remembers whether
        // it was running, so that only its start and its end switch the face. During a reward the
        // switch is left to `HideReward`, which works the face out afresh.
        if (left && !_premiumIsSet) {
            _premiumIsSet = true;
            if (!_rewardIsShowing) SwitchWheel(true);
        } else if (!left && _premiumIsSet) {
            _premiumIsSet = false;
            if (!_rewardIsShowing) SwitchWheel(BonusWheelManager::Premium.Get() > 0);
        }
        ButtonRule();
    });
    BonusWheelManager::Premium.Subscribe(*this, [this](int count) {
        Analyst::Set("BonusWheel", count);
        // With the premium spins used up the buy button may come next, so the offer and its price
        // are made ready before `ButtonRule` looks at them.
        if (count == 0) UpdateOffer();
        if (!_rewardIsShowing) SwitchWheel(TimeRunning() || count > 0);
        ButtonRule();
    });
    if (_premiumSpinBuy) _premiumSpinBuy->AddListener(*this, [this] { BuyPremiumSpin(); });
    ApplyFace(false);
}

void BonusWheelController::UpdateOffer() {
    const auto offers = WheelOffers();
    // Without an offer the store has nothing to sell, so its button stays away.
    if (offers.empty()) {
        _rerollOffer = nullptr;
        return;
    }
    // The index is held to the last offer: with three offers, purchases move it 0, 1, 2 and it
    // then stays at 2.
    _rerollOffer = offers[static_cast<std::size_t>(std::min<int>(_rerollIndex, static_cast<int>(offers.size()) - 1))];
    if (_premiumSpinPrice) {
        // The store's own price text when it knows the product, else the configured price.
        const auto product = Services::store ? Services::store->Product(_rerollOffer->StoreSpecificId()) : std::nullopt;
        _premiumSpinPrice->SetText(product ? product->priceText : fmt::format("${:.2f}", _rerollOffer->Price));
    }
}

// Shows at most one of three buttons. Premium spins come first; without them a finished cool-down
// gives the free spin, and a running one gives the purchase, provided there is an offer.
// Everything that changes one of these inputs should call this again.
void BonusWheelController::ButtonRule() {
    const int premium = BonusWheelManager::Premium.Get();
    const bool running = TimeRunning();
    if (_premiumSpinButton) _premiumSpinButton->SetActive(premium > 0);
    if (_freeSpinButton) _freeSpinButton->SetActive(!running && premium == 0);
    if (_premiumSpinBuy) _premiumSpinBuy->GetNode().SetActive(running && premium == 0 && _rerollOffer);
}

void BonusWheelController::SpinButton() {
    if (_startSpin || _waitForAquire) return;
    // A premium spin can be used during the cool-down; a free one needs the cool-down to be over.
    if (BonusWheelManager::Premium.Get() > 0 || !TimeRunning()) StartSpin();
}

// The flags are set before anything is sent or redrawn: `ShowReward` drops a prize when
// `_waitForAquire` is off, and the `OnData` raised here redraws the count with one spin taken off.
void BonusWheelController::StartSpin() {
    _startSpin = true;
    _fakeSpinMinus = true;
    _waitForAquire = true;
    BonusWheelManager::Generate();
    BonusWheelManager::OnData.Execute();
    _spin.Stop();
    _spin = Run(SpinClip());
}

Routine BonusWheelController::SpinClip() {
    co_await FixedStep();
    _startSpin = false;
    RaidSound::Play("Wheel_loop");
    const Seconds start = GetEngine().Clock().time;
    bool changed = false;
    while (true) {
        // Progress follows the clock rather than the number of frames, so a slow device still
        // stops after 3.6 s. Halfway, at t = 0.5, `eased` is 1 - 0.125 = 0.875 and the wheel
        // already stands at -1890 of -2160 degrees.
        const float t = std::clamp(static_cast<float>((GetEngine().Clock().time - start) / kSpinLength), 0.0f, 1.0f);
        // Fast at first, slowing into the stop; the wheel always stops at the same position.
        const float eased = 1.0f - std::pow(1.0f - t, 3.0f);
        if (_wheel) _wheel->SetRotation(-360.0f * kSpinTurns * eased);
        // Tested before the loop can end, so even one long frame that jumps past the stop relabels
        // the wheel before `EndSpin` clears the drawn cell.
        if (!changed && GetEngine().Clock().time - start >= kChangeCellsAt) {
            changed = true;
            ChangeCells();
        }
        if (t >= 1.0f) break;
        co_await NextFrame();
    }
    if (_wheel) _wheel->SetRotation(0);
    EndSpin();
}

void BonusWheelController::ChangeCells() {
    const int bonus = BonusWheelManager::Bonus.Get();
    // No cell has arrived yet, so the labels stay as they are and the wheel still turns to its
    // end.
    if (bonus < 0) return;
    UpdateCells(BonusWheelManager::WheelData.Get(), bonus);
}

// `offset` is the drawn cell during a spin and 0 otherwise. Every face gets its text, hidden or
// not, so `SwitchWheel` needs no refresh. Each list is checked against its own length, because the
// scene may hold fewer labels than there are cells.
void BonusWheelController::UpdateCells(const std::vector<BonusWheelData>& cells, int offset) {
    const int n = static_cast<int>(cells.size());
    const int multiplier = GameModel::Project ? GameModel::Project->BonusWheelPremiumMultiplier : 1;
    for (int i = 0; i < n; ++i) {
        const auto& cell = cells[static_cast<std::size_t>(raid_rules::WheelCellAt(i, offset, n))];
        const auto at = static_cast<std::size_t>(i);
        const std::string plain = UtilFormating::GetShortMoneyStringRec(cell.Count);
        if (at < _freeWheelPositions.size() && _freeWheelPositions[at]) _freeWheelPositions[at]->SetText(plain);
        if (at < _premiumSimpleWheelPositions.size() && _premiumSimpleWheelPositions[at]) {
            _premiumSimpleWheelPositions[at]->SetText(plain);
        }
        if (at < _premiumWheelPositions.size() && _premiumWheelPositions[at]) {
            _premiumWheelPositions[at]->SetText(
                UtilFormating::GetShortMoneyStringRecWithMultiplier(cell.Count, multiplier));
        }
    }
}

// Reads the drawn cell first, because `Acquire` sets `Bonus` back to -1.
void BonusWheelController::EndSpin() {
    const bool premium = _premiumIsSet || BonusWheelManager::Premium.Get() > 0;
    const int bonus = BonusWheelManager::Bonus.Get();
    const auto& cells = BonusWheelManager::WheelData.Get();
    // Without the server's cell there is nothing to report to analytics, but the server still settles the spin.
    if (bonus >= 0 && static_cast<std::size_t>(bonus) < cells.size()) {
        const int multiplier = GameModel::Project ? GameModel::Project->BonusWheelPremiumMultiplier : 1;
        // Widened before the multiplication: 1,000,000,000 times 3 would not fit in 32 bits.
        const std::int64_t count =
            std::int64_t{cells[static_cast<std::size_t>(bonus)].Count} * (premium ? multiplier : 1);
        Analyst::LogEvent("BonusWheel_spin", Json{{"tier", ShipManager::CurrentRoom.Get()},
                                                  {"prize_count", count},
                                                  {"type", premium ? "premium" : "free"}});
    }
    // Set before the request, so that a new count or cool-down arriving with the settlement does
    // not turn the face while the prize is on screen.
    _rewardIsShowing = true;
    BonusWheelManager::Acquire();
    RaidSound::Play("Wheel_stop");
}

void BonusWheelController::ShowReward(std::int64_t prize) {
    // A prize that arrives after `ClearSpin`, for example following a disconnect, opens no reward.
    if (!_waitForAquire) return;
    Ui().Show("BonusWheelReward", "Main");
    if (_prizeText) _prizeText->SetText("+" + UtilFormating::GetMoneyString(prize));
    // From the next `OnData` on, the label shows the server's count unchanged.
    _fakeSpinMinus = false;
    if (_goldRoot) _goldRoot->SetActive(true);
    for (auto& particle : _prizeParticles) {
        if (particle) particle->SetActive(true);
    }
    _reward.Stop();
    _reward = Run(RewardClip());
}

Routine BonusWheelController::RewardClip() {
    co_await Wait(kRewardCoinsAt);
    CoinsSound();
    co_await Wait(kRewardCountAt - kRewardCoinsAt);
    UpdateCoins();
    co_await Wait(kRewardEndAt - kRewardCountAt);
    // The coins and particles go first; the prize popup stays for another 0.8 s, and only then
    // does `HideReward` allow the next spin.
    EndRewardSequence();
    co_await Wait(kRewardOnScreen - kRewardEndAt);
    Ui().Hide("BonusWheelReward", "Main");
    HideReward();
}

void BonusWheelController::CoinsSound() {
    RaidSound::Play("slot_match_coin_x2");
}

// Counts from the balance held back while the popup was open to the one in the profile. Without a
// profile the target equals the start and nothing moves.
void BonusWheelController::UpdateCoins() {
    _count.Stop();
    _count = Run(IncrementMoney(GameManager::Data ? GameManager::Data->money() : _oldMoney));
}

Routine BonusWheelController::IncrementMoney(std::int64_t target) {
    // A step is 5% of the gain in whole coins: 1000 to 2000 goes up by 50 in 20 steps. A gain
    // under 20 gives a step of 0, which would never arrive, so the loop is skipped and the target
    // is set directly. A lower target is also set without counting.
    const std::int64_t step = (target - _oldMoney) * 5 / 100;
    while (_oldMoney < target && step != 0) {
        co_await Wait(kCountStep);
        _oldMoney = std::min(target, _oldMoney + step);
        if (_goldText) _goldText->SetText(UtilFormating::GetMoneyString(_oldMoney));
    }
    _oldMoney = target;
    if (_goldText) _goldText->SetText(UtilFormating::GetMoneyString(target));
}

void BonusWheelController::EndRewardSequence() {
    if (_goldRoot) _goldRoot->SetActive(false);
    for (auto& particle : _prizeParticles) {
        if (particle) particle->SetActive(false);
    }
}

void BonusWheelController::HideReward() {
    _rewardIsShowing = false;
    _waitForAquire = false;
    // Catches up with face changes that were held back during the reward. The flag has to be
    // cleared before this, or later changes would go on being skipped.
    SwitchWheel(_premiumIsSet || BonusWheelManager::Premium.Get() > 0);
}

// Changes the face with its clip and sound. With the popup hidden it waits for the popup's opening
// to finish, and a newer request made meanwhile replaces the waiting one, so the latest face wins.
void BonusWheelController::SwitchWheel(bool premium) {
    UIElement* popup = Ui().First("BonusWheel", "Main");
    if (popup && !popup->Visible()) {
        // The face changes where it can be seen.
        _faceWait.Dispose();
        _faceWait = popup->onInFinish.Subscribe(*this, [this, premium] {
            _faceWait.Dispose();
            SwitchWheel(premium);
        });
        return;
    }
    // Clip, sound and the 0.45 s input block belong to a real change only; asking for the present
    // face again just reapplies it.
    if (premium != _inPremiumState) {
        _animator(premium ? "ShowPremium" : "HidePremium");
        RaidSound::Play(premium ? "Wheel_appear_bonus" : "Wheel_appear_normal");
        Block();
        After("FaceChange", kFaceChange, [this] { UnBlock(); });
    }
    ApplyFace(premium);
}

void BonusWheelController::ApplyFace(bool premium) {
    for (auto& label : _premiumSimpleWheelPositions) {
        if (label) label->GetNode().SetActive(premium);
    }
    if (_freeFace) _freeFace->SetActive(!premium);
    if (_premiumFace) _premiumFace->SetActive(premium);
    // `SwitchWheel` compares against this value, so it must be written wherever the faces are set.
    _inPremiumState = premium;
}

void BonusWheelController::Block() {
    if (_blocker) _blocker->SetActive(true);
}

void BonusWheelController::UnBlock() {
    if (_blocker) _blocker->SetActive(false);
}

void BonusWheelController::BuyPremiumSpin() {
    if (!_rerollOffer || !Services::store) return;
    BusyUI::Show();
    // Kept apart from `_rerollOffer`, which `UpdateOffer` may replace while the store's dialog is
    // open; the receipt must go with the offer that was paid for.
    const MShopOffer* offer = _rerollOffer;
    Services::store->Purchase(
        offer->StoreSpecificId(),
        [this, offer](const StorePurchase& purchase) {
            Analyst::LogEvent("ui_bonuswheel_buy", "buy_type", "paid");
            // The store's success is only the first step. The receipt goes to `GameManager::Buy`,
            // and the spin starts when that reports success.
            _purchase = GameManager::Buy(*offer, purchase.receipt, false).Subscribe(*this, [this](bool ok) {
                BuyPremiumSpinCallback(ok);
            });
        },
        [this](const std::string&, PurchaseFailure) { BuyPremiumSpinCallback(false); });
}

// Every outcome of a purchase ends here, so that the busy screen is removed on failure too.
// Success moves on to the next offer, which `UpdateOffer` picks up when the premium count is 0,
// and spins at once without another tap.
void BonusWheelController::BuyPremiumSpinCallback(bool ok) {
    const auto offers = WheelOffers();
    if (ok && _rerollOffer) {
        _rerollIndex = std::min<int>(_rerollIndex + 1, std::max(0, static_cast<int>(offers.size()) - 1));
        Analyst::LogEvent("Purchase", Json{{"purchase_id", _rerollOffer->StoreSpecificId()},
                                           {"purchase_value", _rerollOffer->Price}});
    }
    BusyUI::Hide();
    Ui().Hide("BlockScreen", "Events");
    if (ok) StartSpin();
}

void BonusWheelController::Close() {
    // Closing waits until the reward is over; a refused spin or a disconnect lifts the lock
    // through `ClearSpin`.
    if (_startSpin || _waitForAquire) return;
    Ui().Hide("BonusWheel", "Main");
}

void BonusWheelController::ClearSpin() {
    _rewardIsShowing = false;
    _fakeSpinMinus = false;
    _waitForAquire = false;
    _startSpin = false;
    // Both routines are stopped, since a surviving `SpinClip` would still reach `EndSpin` and ask
    // for a prize.
    _spin.Stop();
    _reward.Stop();
    if (_wheel) _wheel->SetRotation(0);
    UnBlock();
}

void BonusWheelController::Disconnect() {
    // A spin cut off by the drop leaves neither the face nor the count stuck, and no prize shows for it.
    ClearSpin();
    // Lets go of the pending purchase result, so a late answer does not start a spin.
    _purchase.Dispose();
    Ui().Hide("BonusWheelReward", "Main", true);
    Ui().Hide("BonusWheel", "Main");
}

// --- The slot page's button ----------------------------------------------------------------------------------

void BonusWheelButton::Init() {
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile) return;
        GetNode().SetActive(!GameManager::InTutorial());
        if (_notificationText) {
            const int room = GameModel::Project ? GameModel::Project->BonusWheelActivation : 0;
            _notificationText->SetText(MUtil::Tr("BonusWheel.icon.description", room));
        }
    });
    BonusWheelManager::CanActivate.Subscribe(*this, [this](bool can) {
        if (_activeLook) _activeLook->SetActive(can);
        if (_inactiveLook) _inactiveLook->SetActive(!can);
        if (_lock) _lock->SetActive(!can);
        if (_bonusText) _bonusText->SetActive(can);
    });
    ActivateVFX();
}

// Keeps itself going after the single call in `Init`. While no spin is available it looks again
// after 5 s; otherwise it glows, and `DeactivateVFX` plans the next look. Without an animator a
// round takes 1.2 + 5 = 6.2 s.
void BonusWheelButton::ActivateVFX() {
    const bool unavailable =
        !BonusWheelManager::CanActivate.Get() || (TimeRunning() && BonusWheelManager::Premium.Get() == 0);
    if (unavailable) {
        After("ActivateVFX", kVfxPause, [this] { ActivateVFX(); });
        return;
    }
    if (_vfx) _vfx->SetActive(true);
    if (_animator) {
        _animator("ShowVFX");
    } else {
        After("DeactivateVFX", kVfxBlink, [this] { DeactivateVFX(); });
    }
}

void BonusWheelButton::DeactivateVFX() {
    if (_vfx) _vfx->SetActive(false);
    After("ActivateVFX", kVfxPause, [this] { ActivateVFX(); });
}

void BonusWheelButton::OpenBonusWheel() {
    if (!BonusWheelManager::CanActivate.Get()) {
        if (_notification) _notification->SetActive(true);
        // The earlier timer is dropped so that each tap gives the notice its full 3 s: taps at 0 s
        // and 2 s keep it up until 5 s.
        Cancel("DisableNotification");
        After("DisableNotification", kNotificationTime, [this] {
            if (_notification) _notification->SetActive(false);
        });
        return;
    }
    if (SlotMachineController::Blocked.Get()) return;
    Ui().Show("BonusWheel", "Main");
}

}  // namespace sr
