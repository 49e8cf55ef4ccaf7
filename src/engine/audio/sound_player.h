#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace sr {

/// The interface's sounds by name ("click", "window_open"): sounds/<name>.ogg of the assets, loaded on first use
/// and kept. Its master volume scales only these sounds.
class SoundPlayer {
public:
    /// Plays the sound once; a missing sound logs once and plays nothing.
    static void Play(const std::string& name, float volume = 1.0f);
    /// The clip of that name, loaded now; null when the assets lack it.
    static AudioClipPtr Clip(const std::string& name);

    static void SetMasterVolume(float volume);
    [[nodiscard]] static float MasterVolume();
};

}  // namespace sr
