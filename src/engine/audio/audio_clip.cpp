/*
 * Decodes whole Ogg Vorbis sounds into interleaved 16-bit samples. LoadOgg reads a file and passes
 * its bytes to DecodeOgg, where vorbisfile pulls them through Read, Seek and Tell over a
 * MemoryFile while the decoded pieces gather in one vector. The finished clip owns its samples and
 * has no tie to the source bytes.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisfile.h>

#include "engine/audio/audio_device.h"

namespace sr {

namespace {

// A read position over bytes owned by the caller. The position stays within 0 and the size, so the
// subtraction in Read cannot wrap.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Behaves like fread: it copies what is left at most and returns whole items, so 0 marks the end.
std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, file.bytes.size() - file.at);
    std::memcpy(out, file.bytes.data() + file.at, n);
    file.at += n;
    return size ? n / size : 0;
}

// Behaves like fseek: a target exactly at the end is allowed, while one outside the bytes returns
// -1 and leaves the position alone.
int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(source);
    const auto base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file.at)
                                           : static_cast<ogg_int64_t>(file.bytes.size());
    const auto to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(file.bytes.size())) return -1;
    file.at = static_cast<std::size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate), _samples(std::move(samples)) {}

AudioClip::~AudioClip() {
    // The device finds its buffers by clip address, so a later clip at the same address would
    // otherwise get this one's sound.
    AudioDevice::ForgetClip(this);
}

std::chrono::duration<double> AudioClip::Length() const {
    if (_channels <= 0 || _sampleRate <= 0) return {};
    // The vector counts samples of all channels together: 88200 stereo samples at 44100 per second
    // last 1 second.
    return std::chrono::duration<double>(static_cast<double>(_samples.size()) / _channels / _sampleRate);
}

AudioClipPtr AudioClip::DecodeOgg(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
    MemoryFile file{bytes};
    OggVorbis_File vorbis;
    // There is no close callback, since the MemoryFile is a local that needs no closing.
    const ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) {
        error = name + ": not an Ogg Vorbis sound";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    // Copied out now because ov_clear frees what info points to.
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::vector<std::int16_t> samples;
    char buffer[16384];
    int section = 0;
    while (true) {
        // Asks for little-endian, 2-byte, signed samples. The result is a count of bytes, often
        // less than the buffer holds; 0 is the end and a negative value an error.
        const long n = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vorbis);
            error = name + ": the sound is damaged";
            return nullptr;
        }
        const std::size_t at = samples.size();
        // Two bytes make one sample, so 4096 bytes add 2048 samples.
        samples.resize(at + static_cast<std::size_t>(n) / 2);
        std::memcpy(samples.data() + at, buffer, static_cast<std::size_t>(n));
    }
    ov_clear(&vorbis);
    if (channels < 1 || channels > 2) {
        error = name + ": only mono and stereo sounds play";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, rate, std::move(samples));
}

AudioClipPtr AudioClip::LoadOgg(const std::filesystem::path& file, std::string name, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeOgg(bytes, std::move(name), error);
}

}  // namespace sr
