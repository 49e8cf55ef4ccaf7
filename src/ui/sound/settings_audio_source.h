#pragma once

#include "engine/scene/component.h"

namespace sr {

class AudioSource;

/// Keeps an audio source at the player's music or effects volume as the settings change. While the game is
/// paused (no game time passes) an effect falls silent and music plays on.
class SettingsAudioSource : public Component {
public:
    // Set by whoever owns the source.
    bool _isMusic = false;
    AudioSource* _source = nullptr;

protected:
    void OnCreate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

/// The interface's own named sounds (clicks, windows opening and closing): they play from the first screen on, at
/// the effects volume stored on the device, before the settings have loaded, and follow the setting afterwards.
class UISoundPlayer : public Component {
protected:
    void OnCreate() override;
};

}  // namespace sr
