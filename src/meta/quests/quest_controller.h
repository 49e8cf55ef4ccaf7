#pragma once

#include "base/reactive.h"

namespace sr {

/// The quest panel of the slot page. `Blocked` holds the slot machine and its popup queue while the panel
/// shows a gain or a claim.
class QuestController {
public:
    static Reactive<bool> Blocked;
};

}  // namespace sr
