/*
 * Shows the tournament's place, time and icon on the slot page and announces coin gains with a
 * flying coin. Refresh recomputes visibility from the manager's state whenever the place, time,
 * art or page changes. HandleCoins compares each coin total with the last one, and a gain sets
 * Blocked until the coin element has left the screen or the widget disconnects. During a raid the
 * coin is held back by a repeating check.
 */
#include "race/tournament/tournament_widget.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "race/sailrace_util.h"
#include "race/tournament/tournament_manager.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/event_controller.h"
#include "slot/raids/robbery_controller.h"
#include "slot/slot_machine_controller.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr const char* kCategory = "Tournament";
constexpr const char* kCoin = "Coin";
constexpr const char* kRaidWait = "RaidCoin";
constexpr Seconds kRaidCheck{0.25};

void CloseSpinResult() {
    if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
}

// Coins that a raid earns arrive while its screen is still up; that screen ends its own spin.
bool RaidOn() {
    return AttackController::InAttack.Get() || RobberyController::InRoberry.Get() || EventController::IsEventNow.Get();
}

}  // namespace

Reactive<bool> TournamentWidget::Blocked{false};
Reactive<bool> TournamentWidget::IsDisabled{true};
TournamentWidget* TournamentWidget::Instance = nullptr;

void TournamentWidget::Init() {
    Instance = this;
}

void TournamentWidget::OnDestroy() {
    // Another widget may have taken over Instance by now, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
    SailraceHandler::OnDestroy();
}

void TournamentWidget::AfterStart() {
    IsDisabled.Set(true);
    if (_root) _root->SetActive(false);
    TournamentManager::Place.Subscribe(*this, [this](std::int64_t) { Refresh(); });
    TournamentManager::RxTimeToEnd.Subscribe(*this, [this](const TournamentManager::TimeLeft&) { Refresh(); });
    TournamentManager::RxBundle.Subscribe(*this, [this](const std::shared_ptr<TournamentBundle>& bundle) {
        if (bundle && _icon) _icon->SetSprite(bundle->WidgetIcon);
        Refresh();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](const UINavigation::Page&) { Refresh(); });
    if (auto* coin = UIElements::Current().First(kCoin, kCategory)) {
        _coinHidden = coin->onOutFinish.Subscribe(*this, [] { Blocked.Set(false); });
    }
}

void TournamentWidget::CompleteJoin() {
    // The first total after a join only becomes the baseline; without the reset, coins won while
    // away would show as a fresh gain.
    _last.reset();
    _coins.Dispose();
    _coins = TournamentManager::Coins.Subscribe(*this, [this](std::int64_t coins) { HandleCoins(coins); });
}

void TournamentWidget::Disconnect() {
    _coins.Dispose();
    Cancel(kRaidWait);
    // The cancelled wait will not show its coin, so nothing else would be sure to release the
    // block.
    Blocked.Set(false);
}

void TournamentWidget::Refresh() {
    const auto& left = TournamentManager::RxTimeToEnd.Get();
    const bool usable = left && TournamentManager::Bundle && UINavigation::IsCurrent(UINavigation::Page::SlotMachine);
    IsDisabled.Set(!usable);
    if (_root) _root->SetActive(usable);
    if (_timer) _timer->SetText(SailraceUtil::RemainingTime(left));
    const bool placed = TournamentManager::Coins.Get() >= 1;
    if (_place) _place->SetText(placed ? "#" + std::to_string(TournamentManager::Place.Get()) : std::string());
    if (_placeBack) _placeBack->SetActive(placed);
}

void TournamentWidget::HandleCoins(std::int64_t coins) {
    const auto last = _last;
    _last = coins;
    Refresh();
    // Going from 5 to 8 shows "+3"; a first total, an equal one or a drop to 0 shows nothing.
    if (!last || coins <= *last) return;
    if (_gain) _gain->SetText("+" + std::to_string(coins - *last));
    // A held spin button waits for the coin to leave; a coin that no one will show, or that the tutorial drops from
    // the queue, must not hold it.
    if (GameManager::InTutorial() || !UIElements::Current().First(kCoin, kCategory)) {
        if (!RaidOn()) CloseSpinResult();
        return;
    }
    // Set before the coin is shown, since the coin's onOutFinish is what clears it; the other
    // order could leave the block standing.
    Blocked.Set(true);
    if (!RaidOn()) {
        UINavigation::ShowInSlotMachine(kCoin, kCategory);
        CloseSpinResult();
        return;
    }
    // The coin of a raid flies once the raid's screen has closed; the step bar waits for it.
    Every(kRaidWait, kRaidCheck, kRaidCheck, [this] {
        if (RaidOn()) return;
        // Ends the repeating check before the coin is queued, so one wait shows one coin.
        Cancel(kRaidWait);
        UINavigation::ShowInSlotMachine(kCoin, kCategory);
    });
}

void TournamentWidget::Open() {
    Analyst::LogEvent("ui_tournament_widget");
    UIElements::Current().Show(TournamentManager::Coins.Get() <= 0 ? "StartWindow" : "RatingWindow", kCategory);
}

}  // namespace sr
