#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sr {

/// A decoded sound, 16-bit samples in memory, with its name. Shared: many sources may play one clip at once.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes Ogg Vorbis; null with `error` set when the bytes are not a sound.
    static std::shared_ptr<const AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name,
                                                      std::string& error);
    static std::shared_ptr<const AudioClip> LoadOgg(const std::filesystem::path& file, std::string name,
                                                    std::string& error);

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    [[nodiscard]] const std::vector<std::int16_t>& Samples() const { return _samples; }
    [[nodiscard]] std::chrono::duration<double> Length() const;

private:
    std::string _name;
    int _channels;
    int _sampleRate;
    std::vector<std::int16_t> _samples;  // interleaved
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sr
