#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sr {

/// Reports a fixed analytics event at every click of the button on its node, so that a screen can count the use
/// of a control without code of its own.
class AnaliticsEventSender : public Component {
public:
    // Set by the scene.
    std::string eventName;

protected:
    void OnStart() override;
};

}  // namespace sr
