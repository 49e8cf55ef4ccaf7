#pragma once

#include "base/event.h"
#include "base/lifetime.h"
#include "base/reactive.h"

namespace sr {

/// The bet: what a spin costs in energy and the factor of every prize shown after it. 1, 2 and 3 are always
/// allowed; the configuration's energy brackets add higher bets. It lives for the run and starts at 1.
class BetManager {
public:
    static BetManager& Instance();

    static constexpr int MaxBet = 3;

    [[nodiscard]] int BetMultiplier() const { return _betMultilplier; }
    /// Raised after every change made by `ChangeMultiplier` or `Check`.
    Event<> OnChangeBet;
    /// The highest bet of the bracket that holds the energy, 0 when none holds it.
    static Reactive<int> NewMaxBet;

    /// The next allowed bet for the present energy, back to 1 after the last (and before the configuration).
    void ChangeMultiplier();
    /// After a spin: lowers a bet the energy no longer covers and its bracket no longer lists.
    void Check();
    /// The bet to fall back to: the last non-zero bet of the last bracket at or below the energy, else 3.
    [[nodiscard]] int FindNewMaxBet() const;

private:
    BetManager();
    int _betMultilplier = 1;
    Scope _scope;
};

}  // namespace sr
