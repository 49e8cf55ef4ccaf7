#pragma once

#include "base/reactive.h"

namespace sr {

/// The tournament widget of the slot page. `Blocked` holds the slot machine and its popup queue while a coin
/// gain is shown.
class TournamentWidget {
public:
    static Reactive<bool> Blocked;
};

}  // namespace sr
