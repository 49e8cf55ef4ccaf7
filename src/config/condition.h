#pragma once

#include <string>

#include "base/event.h"

namespace sr {

/// A named condition of the scene wiring, which the tutorial's steps wait on.
struct Condition {
    std::string Id;
    Command<bool> IsHappened;
};

}  // namespace sr
