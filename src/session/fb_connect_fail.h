#pragma once

#include "engine/scene/component.h"

namespace sr {

/// The window after a failed social-network sign-in: try again, or close it.
class FbConnectFail : public Component {
public:
    void Login();
    void Close();
};

}  // namespace sr
