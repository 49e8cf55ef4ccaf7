#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sr {

/// Lets a screen's own events (an animation's moment, a panel's showing) report a named analytics event; the
/// scene connects them to `Send`.
class UxLogActivator : public Component {
public:
    void Send(const std::string& eventName);
};

}  // namespace sr
