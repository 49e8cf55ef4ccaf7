#pragma once

#include "engine/scene/component.h"

namespace sr {

/// The race page's music: while the page is open it plays the race-running tune when the player's ship is known and
/// no race is held, else the before-start tune, and it plays the page's switch sound on opening, on closing and on
/// every change while open.
class OpenSailraceWindow : public Component {
public:
    void OpenWindow();
    void CloseWindow();
    void Check();

protected:
    void OnStart() override;

private:
    bool _isRunningSailrace = false;
    bool _isOpenedWindow = false;
};

}  // namespace sr
