#pragma once

#include "engine/scene/component.h"

namespace sr {

/// A development build's button that signs in with the social network.
class DevFBAuth : public Component {
public:
    void AuthFB();
};

}  // namespace sr
