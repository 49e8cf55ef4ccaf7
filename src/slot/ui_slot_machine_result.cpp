/*
 * Picks the banner, name line and sound for a finished spin by the result's `ResultType`, not by
 * the `SlotType` the reels were filled with. Where no banner goes up because nothing can be added
 * or the kind is unknown, it ends the spin itself through the machine's `ShowedPrize`. The energy
 * line is separate: changes of the energy, its limit and the free spin timer all lead to one
 * method, which reads the current values and rewrites the text only when its content differs.
 */
#include "slot/ui_slot_machine_result.h"

#include <cstdint>
#include <string>

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_dropped_result.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"
#include "slot/slot_machine_controller.h"

namespace sr {

namespace {
constexpr const char* kCategory = "SlotMachine";
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Null when the element isn't found as well as when it holds no label, so callers have to check.
Label* TextIn(const char* name) {
    UIElement* element = UIElements::Current().First(name, kCategory);
    return element ? element->GetNode().GetInChildren<Label>(true) : nullptr;
}

void Show(const char* name) {
    UIElements::Current().Show(name, kCategory);
}

void SetName(const std::string& text) {
    if (Label* line = TextIn("ResultName")) line->SetText(text);
}

// Only counts of exactly 1, 2 and 3 have a money banner; any other, 0 included, shows "ResultFake"
// and sets no amount. A prize of 500 at bet 3 reads as 1500.
void ShowMoney(const MDroppedResult& r, std::int64_t bet, const char* one, const char* two, const char* three) {
    const char* banner = r.CountSlots == 3 ? three : r.CountSlots == 2 ? two : r.CountSlots == 1 ? one : nullptr;
    if (!banner) {
        Show("ResultFake");
        return;
    }
    Show(banner);
    // Widened before multiplying: 1,000,000 x 5,000 would not fit 32 bits.
    SetName(UtilFormating::GetMoneyString(std::int64_t(r.PrizeCount) * bet));
    if (r.CountSlots == 3) SoundPlayer::Play("slot_match_coin_x3");
}

void EndAtOnce() {
    if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
}
}  // namespace

std::function<bool()> UISlotMacineResult::ShieldsFull;
std::function<bool()> UISlotMacineResult::FuelFull;
std::function<int()> UISlotMacineResult::TourCoinsValue;

void UISlotMacineResult::ShowResult(const MDroppedResult& r, int betValue) {
    const std::int64_t bet = betValue;
    Show("ResultName");
    switch (r.ResultType) {
        case SlotType::Coin: ShowMoney(r, bet, "ResultMoney", "ResultMoney_2", "ResultMoney_3"); break;
        case SlotType::CoinPack: ShowMoney(r, bet, "ResultMoneyPack", "ResultMoneyPack_2", "ResultMoneyPack_3"); break;
        case SlotType::Energy:
            Show("ResultEnergy");
            SetName(MUtil::Tr("SlotMachine.Results.Energy"));
            SoundPlayer::Play("slot_match_energy");
            if (Label* amount = TextIn("ResultEnergy")) {
                amount->SetText(std::to_string(std::int64_t(r.PrizeCount) * bet));
            } else {
                Log::Warn("Haven't ui element");
            }
            break;
        case SlotType::Shield:
            SetName(MUtil::Tr("SlotMachine.Results.Shield"));
            SoundPlayer::Play("slot_match_shield");
            // With full shields there is no banner to end the spin, so it is ended here, after the
            // name and sound.
            if (ShieldsFull && ShieldsFull()) {
                EndAtOnce();
            } else {
                Show("ResultShield");
            }
            break;
        case SlotType::Robbery:
            // The tutorial's robbery step opens the banner itself once the player has read about it.
            if (GameManager::Tutorial.Get() != "RobberyTarget") Show("ResultRobbery");
            SetName(MUtil::Tr("SlotMachine.Results.Robbery"));
            SoundPlayer::Play("slot_match_robbery");
            break;
        case SlotType::Attack:
            // During this tutorial step the banner is held back, and the spin is not ended here
            // either.
            if (GameManager::Tutorial.Get() != "Revenge") Show("ResultAttack");
            SetName("ATTACK");
            break;
        case SlotType::Fuel:
            SetName(MUtil::Tr("SlotMachine.Results.Fuel"));
            SoundPlayer::Play("slot_match_fuel");
            if (FuelFull && FuelFull()) {
                EndAtOnce();
            } else {
                Show("ResultFuel");
            }
            break;
        case SlotType::Event:
            Show("ResultEvent");
            SetName(MUtil::Tr("SlotMachine.Results.Event"));
            break;
        case SlotType::TourCoin:
            Show("ResultTourCoin");
            if (Label* amount = TextIn("ResultTourCoin")) {
                // `PrizeCount` plays no part here: 4 coins per unit at bet 3 show 12, and without
                // a provider the bet itself is shown.
                const std::int64_t value = TourCoinsValue ? TourCoinsValue() : 1;
                amount->SetText(std::to_string(value * bet));
            }
            break;
        default:
            // No banner would ever end this spin.
            EndAtOnce();
            break;
    }
}

// The list has to name every element `ShowResult` can show; a banner added there but not here
// would stay up after a disconnect.
void UISlotMacineResult::HandleDisconnect() {
    for (const char* name :
         {"ResultName", "ResultFake", "ResultMoney", "ResultMoney_2", "ResultMoney_3", "ResultMoneyPack",
          "ResultMoneyPack_2", "ResultMoneyPack_3", "ResultAttack", "ResultShield", "ResultEnergy", "ResultRobbery",
          "ResultFuel", "ResultEvent", "ResultTourCoin"}) {
        UIElements::Current().Hide(name, kCategory);
    }
}

// Strictly above the limit: with a limit of 50, an energy of 52 is extra, 50 is the limit reached
// and 49 leaves the timer running.
bool UIExtraSpins::_isExtraSpins() {
    return GameManager::Energy.Get() > GameManager::EnergyLimit.Get();
}

bool UIExtraSpins::_isLimitSpins() {
    return GameManager::Energy.Get() == GameManager::EnergyLimit.Get();
}

void UIExtraSpins::Init() {
    GameManager::TimeFreeAddedSpin.Subscribe(*this, [this](std::int64_t ticks) { HandleMilisecondsToFreeSpin(ticks); });
    GameManager::Energy.Subscribe(*this, [this](int energy) { HandleEnergy(energy); });
    // The limit alone can move the line from one state to another, so it triggers a redraw just as
    // the energy does.
    GameManager::EnergyLimit.Subscribe(*this, [this](int) { HandleEnergy(GameManager::Energy.Get()); });
    HandleMilisecondsToFreeSpin(GameManager::TimeFreeAddedSpin.Get());
}

void UIExtraSpins::LanguageChanged() {
    // Back to kind -1, which equals no real state; otherwise unchanged numbers would keep the text
    // in the old language.
    _shown = {};
    HandleMilisecondsToFreeSpin(GameManager::TimeFreeAddedSpin.Get());
}

void UIExtraSpins::HandleEnergy(int /*energy*/) {
    HandleMilisecondsToFreeSpin(GameManager::TimeFreeAddedSpin.Get());
}

// Despite the name it takes ticks of 100 ns: 36,650,000,000 ticks are 3665 s, shown as 01:01:05.
// Under an hour the hours are left out, and a negative time counts as 0.
void UIExtraSpins::HandleMilisecondsToFreeSpin(std::int64_t ticks) {
    if (!_value) return;
    enum Kind { kLimit, kExtra, kTimer };
    const int prize = GameModel::Project ? GameModel::Project->FreeAddedSpinPrize : 0;
    Shown shown;
    if (_isLimitSpins()) {
        // The fields a state doesn't show stay 0, so a ticking timer causes no rewrite while the
        // limit or the extra spins are shown.
        shown = {kLimit, 0, 0};
    } else if (_isExtraSpins()) {
        shown = {kExtra, GameManager::Energy.Get() - GameManager::EnergyLimit.Get(), 0};
    } else {
        shown = {kTimer, std::max<std::int64_t>(ticks / kTicksPerSecond, 0), prize};
    }
    if (shown == _shown) return;
    _shown = shown;
    if (shown.kind == kLimit) {
        _value->SetText(MUtil::Tr("SlotMachine.LimitSpins"));
    } else if (shown.kind == kExtra) {
        _value->SetText(MUtil::Tr("SlotMachine.ExtraSpins", shown.number));
    } else {
        const std::int64_t seconds = shown.number;
        const std::int64_t hours = seconds / 3600;
        char time[32];
        if (hours == 0) {
            std::snprintf(time, sizeof time, "%02lld:%02lld", (long long)(seconds / 60 % 60),
                          (long long)(seconds % 60));
        } else {
            std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", (long long)hours, (long long)(seconds / 60 % 60),
                          (long long)(seconds % 60));
        }
        _value->SetText(MUtil::Tr("SlotMachine.NextSpins", prize, std::string(time)));
    }
}

}  // namespace sr
