#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sr {

/// Gives the button on its node a click of the interface's own sound list.
class PlayClick : public Component {
public:
    std::string _sound = "Click";

protected:
    void OnCreate() override;
};

/// Plays a named effect of the sound table when the scene tells it to.
class UIExtraSound : public Component {
public:
    std::string _nameSound;

    void Play();
};

}  // namespace sr
