#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace sr {

/// The sound output, once per process. Without a sound device everything still works and is silent: one log
/// line says so and nothing fails. A test opens a loopback device instead and reads what would be heard.
class AudioDevice {
public:
    /// Opens the system's default output. False (and silent) when there is none.
    static bool Open();
    /// Opens an output that renders into memory at `sampleRate`, two float channels; read it with `Render`.
    static bool OpenLoopback(int sampleRate);
    /// Renders the next frames of a loopback device into `stereo` (left, right, left, ...).
    static void Render(std::span<float> stereo);
    static void Close();
    [[nodiscard]] static bool IsOpen();

    /// Plays `clip` once, beside whatever else plays. `volume` 0..1 before the master volume.
    static void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);
    /// The volume of everything, 0..1.
    static void SetMasterVolume(float volume);
    [[nodiscard]] static float MasterVolume();

    /// Frees the output's copy of a clip; clips call it as they go.
    static void ForgetClip(const AudioClip* clip);

private:
    friend class AudioSource;
    /// The output's buffer for `clip`, made on first use; 0 while silent.
    static std::uint32_t BufferOf(const AudioClip& clip);
};

}  // namespace sr
