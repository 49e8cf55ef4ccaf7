#pragma once

#include "engine/scene/component.h"

namespace sr {

/// Hides the UI element on its own node at every drop of the connection, for as long as it lives.
class HideUiWhenDisconnect : public Component {
protected:
    void OnStart() override;
};

}  // namespace sr
