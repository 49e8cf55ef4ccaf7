/*
 * Turns game time into sound samples and stores them as a WAV file. Start must succeed before Roll
 * records anything; Roll renders however many whole frames have come due and appends them to one
 * growing buffer, which Save writes out without changing it.
 */
#include "audio_tape.h"

#include <cstdint>
#include <fstream>

#include "engine/audio/audio_device.h"

namespace sr::drive {

namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kFloatFormat = 3;  // WAVE_FORMAT_IEEE_FLOAT
constexpr std::uint16_t kBits = 32;

template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

AudioTape::~AudioTape() {
    if (_rolling) AudioDevice::Close();
}

bool AudioTape::Start() {
    _rolling = AudioDevice::OpenLoopback(kSampleRate);
    return _rolling;
}

void AudioTape::Roll(Seconds delta) {
    if (!_rolling) return;
    // The fraction of a frame is carried over, so rounding does not add up: 0.00101 s is 48.48
    // frames, of which 48 are rendered now and 0.48 waits for the next call.
    _owed += delta.count() * kSampleRate;
    const auto frames = static_cast<std::size_t>(_owed);
    if (frames == 0) return;
    _owed -= static_cast<double>(frames);
    const std::size_t at = _samples.size();
    _samples.resize(at + frames * kChannels);
    AudioDevice::Render(std::span<float>(_samples).subspan(at));
}

bool AudioTape::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const auto bytes = static_cast<std::uint32_t>(_samples.size() * sizeof(float));
    // A float file's format chunk carries an (empty) extension, and a "fact" chunk tells its frame count.
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for "WAVE", 8 + 18 for the format chunk, 8 + 4 for "fact",
    // 8 for the data header, then the samples.
    Put<std::uint32_t>(out, 4 + 26 + 12 + 8 + bytes);
    out.write("WAVEfmt ", 8);
    Put<std::uint32_t>(out, 18);
    Put(out, kFloatFormat);
    Put(out, kChannels);
    Put<std::uint32_t>(out, kSampleRate);
    Put<std::uint32_t>(out, kSampleRate * kChannels * kBits / 8);
    Put<std::uint16_t>(out, kChannels * kBits / 8);
    Put(out, kBits);
    Put<std::uint16_t>(out, 0);
    out.write("fact", 4);
    Put<std::uint32_t>(out, 4);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(_samples.size() / kChannels));
    out.write("data", 4);
    Put(out, bytes);
    out.write(reinterpret_cast<const char*>(_samples.data()), bytes);
    return static_cast<bool>(out);
}

}  // namespace sr::drive
