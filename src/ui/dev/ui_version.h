#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;

/// Shows the application's version, in every build, so that a report can name the build it came from.
class UIVersion : public Component {
public:
    // Set by the scene.
    Ref<Label> versionText;

protected:
    void OnStart() override;
};

}  // namespace sr
