#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace sr {

/// Stops start-up on the "ForceUpdate" window when the configuration asks for another app version than this one,
/// higher or lower; its button opens the app's page in the store.
class ForceUpdate : public Component {
public:
    static constexpr const char* UiForceUpdate = "ForceUpdate";

    /// Runs `callback` when no version is required or it is this app's; otherwise shows the window and never runs it.
    static void Check(const std::function<void()>& callback);
    /// The window's button.
    void Activate();
};

}  // namespace sr
