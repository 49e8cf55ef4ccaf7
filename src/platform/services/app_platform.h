#pragma once

#include "base/reactive.h"

namespace sr {

/// The app platform that the identity, push and platform-analytics services stand on. Those wait for `Ready`
/// before their first call; it turns true once, on the main thread, some time after `Start`.
class AppPlatform {
public:
    virtual ~AppPlatform() = default;

    /// Begins the platform's own start; calling it again does nothing.
    virtual void Start() = 0;
    /// False until the platform is ready, then true for the rest of the run.
    [[nodiscard]] virtual const Reactive<bool>& Ready() const = 0;
};

}  // namespace sr
