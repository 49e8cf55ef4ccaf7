#pragma once

#include "session/sailrace_handler.h"

namespace sr {

/// Sounds the explosion on cue from the attack's clips: the bomb's blast comes with its impact, the shield's a
/// little sooner, where the bomb meets the dome. Closing the scene early cancels a blast still to come.
class BombExplosionSound : public SailraceHandler {
public:
    void PlayBombSound();
    void PlayShieldSound();
    void Play();
    void Silence();
};

}  // namespace sr
