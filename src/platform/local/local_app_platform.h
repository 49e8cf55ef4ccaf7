#pragma once

#include "base/lifetime.h"
#include "platform/services/app_platform.h"

namespace sr {

/// The desktop has no app platform to wait for: it is ready on the frame after `Start`.
class LocalAppPlatform final : public AppPlatform {
public:
    void Start() override;
    [[nodiscard]] const Reactive<bool>& Ready() const override { return _ready; }

private:
    Reactive<bool> _ready{false};
    bool _started = false;
    Scope _scope;
};

}  // namespace sr
