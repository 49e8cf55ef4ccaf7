#pragma once

#include <filesystem>
#include <vector>

#include "base/clock.h"

namespace sr::drive {

/// Records what the game would play, frame by frame of the driver's clock, through the sound output's loopback:
/// a journey run with `--audio FILE.wav` leaves the mix it made, to be measured for loudness and clipping. The
/// samples stay as floats, so a mix that goes past full scale shows as such instead of being clamped.
class AudioTape {
public:
    static constexpr int kSampleRate = 48000;

    AudioTape() = default;
    AudioTape(const AudioTape&) = delete;
    AudioTape& operator=(const AudioTape&) = delete;
    /// Closes the loopback output it opened: whatever played through it must be gone first.
    ~AudioTape();

    /// Opens the loopback output; false when this sound library has none.
    bool Start();
    /// Renders the sound of `delta` more of the game's time.
    void Roll(Seconds delta);
    /// Writes the recording as a two-channel float WAV file; false when it cannot be written.
    [[nodiscard]] bool Save(const std::filesystem::path& file) const;

private:
    std::vector<float> _samples;  // left, right, left, ...
    double _owed = 0;             // the part of a frame not yet rendered
    bool _rolling = false;
};

}  // namespace sr::drive
