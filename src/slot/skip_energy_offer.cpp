/*
 * Writes the text of the no-energy popup and reports its closing. The text is rebuilt whenever the
 * time to the next free energy or the language changes. Skip hides the popup and, once it has gone
 * out, runs OnSkip if UseSkip was set when it opened; one close uses the flag up.
 */
#include "slot/skip_energy_offer.h"

#include <cstdio>
#include <string>

#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/m_project.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"

namespace sr {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;

/// Under a day "hh:mm:ss", else the days and hours.
std::string RemainingTime(std::int64_t ticks) {
    // A time already past shows as 00:00:00 instead of negative parts.
    const long long seconds = std::max<long long>(ticks / kTicksPerSecond, 0);
    char text[32];
    if (seconds < 86400) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        // 90,000 seconds give "1d 01h"; the minutes are dropped.
        std::snprintf(text, sizeof text, "%lldd %02lldh", seconds / 86400, seconds / 3600 % 24);
    }
    return text;
}
}  // namespace

bool SkipEnergyOffer::UseSkip = false;
Command<> SkipEnergyOffer::OnSkip;

void SkipEnergyOffer::OnStart() {
    GameManager::TimeFreeAddedSpin.Subscribe(*this, [this](std::int64_t) { Describe(); });
    Localization::OnLanguageChanged.Subscribe(*this, [this] { Describe(); });
}

void SkipEnergyOffer::Describe() {
    if (!energyOfferDescription) return;
    const int prize = GameModel::Project ? GameModel::Project->FreeAddedSpinPrize : 0;
    energyOfferDescription->SetText(
        MUtil::Tr("PopUps.NoEnergy.Description", RemainingTime(GameManager::TimeFreeAddedSpin.Get()), prize));
}

void SkipEnergyOffer::Skip() {
    UIElement* popup = GetNode().GetInParent<UIElement>();
    if (!popup) popup = UIElements::Current().First("OfferEnergy", "Offers");
    if (!popup) return;
    if (!popup->Visible()) return;
    // The callback needs its own subscription to end it after one close, so both share it by
    // pointer.
    auto once = std::make_shared<Subscription>();
    *once = popup->onOutFinish.Subscribe(*this, [once] {
        once->Dispose();
        if (!UseSkip) return;
        // Cleared before the command runs, so a listener that opens the popup again can set it
        // anew.
        UseSkip = false;
        OnSkip.Execute();
    });
    popup->Hide();
}

}  // namespace sr
