#pragma once

#include <chrono>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace sr {

/// One voice that plays one clip at a time, looping or not, with volume and pitch that may change while it plays
/// (an engine that revs, music that fades). Setting the clip it already has does not restart it. Made after the
/// output is open; while there is no output it keeps its state and plays silently.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(AudioClipPtr clip);
    [[nodiscard]] const AudioClipPtr& Clip() const { return _clip; }

    void Play();
    void Stop();
    void Pause();
    void Resume();
    /// True while sound comes out of it: false once stopped, ended or while paused.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return _paused; }

    void SetLoop(bool loop);
    void SetVolume(float volume);
    void SetPitch(float pitch);
    [[nodiscard]] bool Loop() const { return _loop; }
    [[nodiscard]] float Volume() const { return _volume; }

private:
    using SteadyClock = std::chrono::steady_clock;

    std::uint32_t _source = 0;  // 0 while silent
    AudioClipPtr _clip;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    // While silent, a clip that does not loop counts as ended once its length has passed.
    SteadyClock::time_point _silentEnd;
    SteadyClock::duration _silentLeft{};
};

}  // namespace sr
