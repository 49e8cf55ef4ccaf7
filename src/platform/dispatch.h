#pragma once

#include <functional>

namespace sr {

/// Hands an action to the thread that owns the state it touches (the main thread). Worker threads of the platform
/// never call game code themselves: they give each completion to one of these, which must not run it inside the
/// call that queued it.
using Dispatch = std::function<void(std::function<void()>)>;

}  // namespace sr
