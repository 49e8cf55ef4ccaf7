#pragma once

#include "base/reactive.h"

namespace sr {

/// The tournament's animated step bar. `Blocked` is set while a reached step is claimed, `IsBarVisible` while
/// the bar is on screen; both hold the slot machine and its popup queue.
class TournamentAnimateProgressBar {
public:
    static Reactive<bool> Blocked;
    static Reactive<bool> IsBarVisible;
};

}  // namespace sr
