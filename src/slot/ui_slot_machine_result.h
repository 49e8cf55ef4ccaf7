#pragma once

#include <functional>

#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class MDroppedResult;

/// Shows a spin's result: the banner of its kind, the result name line and the match sound. Banners are UI
/// elements of the category "SlotMachine"; each ends the spin (`SlotMachineController::ShowedPrize`) as it goes.
class UISlotMacineResult {
public:
    /// `bet` is the bet the spin was sent with.
    static void ShowResult(const MDroppedResult& result, int bet);
    static void HandleDisconnect();

    /// Whether the shields or the fuel are full; the HUD answers. Unset: never full.
    static std::function<bool()> ShieldsFull;
    static std::function<bool()> FuelFull;
    /// Tournament coins per bet unit of the running tournament; unset without tournaments (1).
    static std::function<int()> TourCoinsValue;
};

/// The energy line under the machine: spins held above the limit, the limit reached, or when the next free
/// spins come.
class UIExtraSpins : public SailraceHandler {
public:
    // Set by the scene.
    Ref<Label> _value;

    [[nodiscard]] static bool _isExtraSpins();
    [[nodiscard]] static bool _isLimitSpins();
    void HandleMilisecondsToFreeSpin(std::int64_t ticks);
    void HandleEnergy(int energy);

protected:
    void Init() override;
    void LanguageChanged() override;

private:
    /// What the line shows, so that it is formatted again only when that changes (the timer ticks every frame).
    struct Shown {
        int kind = -1;  // none yet
        std::int64_t number = 0;
        int prize = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown _shown;
};

}  // namespace sr
