/*
 * Keeps the bet display in step with `BetManager` and announces a higher maximum bet with a popup.
 * `NextBet` only changes the multiplier; the text follows through the `OnChangeBet` subscription
 * made in `Init`. New maximums reach `UpdateBet`, held back while the tutorial runs.
 */
#include "slot/bet_controller.h"

#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"
#include "slot/bet_manager.h"
#include "slot/slot_machine_controller.h"

namespace sr {

BetController* BetController::Instance = nullptr;

void BetController::Init() {
    Instance = this;
    BetManager& bets = BetManager::Instance();
    bets.OnChangeBet.Subscribe(*this, [this] { UpdateText(); });
    if (_betIsOnLabel) _betIsOnLabel->SetActive(BetManager::NewMaxBet.Get() > BetManager::MaxBet);
    BetManager::NewMaxBet.Subscribe(*this, [this](int x) {
        // Zero clears the remembered maximum, so the next positive value can be announced again.
        if (x == 0) {
            _currentMaxBet = 0;
            if (_betIsOnLabel) _betIsOnLabel->SetActive(false);
            return;
        }
        if (!GameManager::InTutorial()) {
            UpdateBet(x);
            return;
        }
        // Replaces an earlier wait, so several raises during the tutorial lead to one
        // announcement.
        _tutorialWait.Dispose();
        _tutorialWait = GameManager::RxData.SubscribeChanges(*this, [this](const GameManager::Profile& profile) {
            if (!profile || GameManager::InTutorial()) return;
            _tutorialWait.Dispose();
            // Reads the current maximum instead of the captured one: raised to 3 and then 5 during
            // the tutorial, it announces 5.
            UpdateBet(BetManager::NewMaxBet.Get());
        });
    });
    if (SlotMachineController::Instance)
        SlotMachineController::Instance->SlotMashineRunned.Subscribe(*this, [this] { HidePopUp(); });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile || !_display) return;
        const std::string& step = GameManager::Tutorial.Get();
        _display->SetActive(!GameManager::InTutorial() || step == "MaxBet" || step == "MainFinal");
    });
    if (_popup) _popup->SetActive(false);
    UpdateText();
}

void BetController::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void BetController::NextBet() {
    BetManager::Instance().ChangeMultiplier();
    OnBetChanged.Raise();
}

void BetController::UpdateText() {
    const int m = BetManager::Instance().BetMultiplier();
    const std::string text = MUtil::Tr("SlotMachine.Bet", m);
    if (_betText) _betText->SetText(text);
    if (_betTextInAnimation) _betTextInAnimation->SetText(text);
    // Only a rise opens the window: going from 1 to 3 does, while 3 to 1 or a language change at
    // the same bet does not.
    if (m > _currentBet) UIElements::Current().Show("ChangeBet", "Main");
    _currentBet = m;
}

// Announces `x` only if it exceeds both the last known maximum and the current bet. With maximum 3
// and bet 1, a 5 opens the popup; a repeated 5, or a 5 when the bet is already 5, is just stored.
// The label is off while the popup is up, and `PopUpTapped` decides on it again.
void BetController::UpdateBet(int x) {
    if (x > _currentMaxBet && x > _currentBet) {
        _currentMaxBet = x;
        if (_maxBetText) _maxBetText->SetText(std::to_string(x));
        if (_popup) _popup->SetActive(true);
        if (_betIsOnLabel) _betIsOnLabel->SetActive(false);
    } else {
        _currentMaxBet = x;
    }
}

void BetController::HidePopUp() {
    if (_popup) _popup->SetActive(false);
}

void BetController::PopUpTapped() {
    HidePopUp();
    if (_betIsOnLabel) _betIsOnLabel->SetActive(BetManager::NewMaxBet.Get() > BetManager::MaxBet);
}

void BetController::Disconnect() {
    // Forgetting the maximum lets the same value be announced again after the next join.
    _currentMaxBet = 0;
    HidePopUp();
}

void BetController::LanguageChanged() {
    UpdateText();
}

}  // namespace sr
