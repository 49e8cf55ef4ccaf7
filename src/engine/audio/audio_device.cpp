/*
 * Keeps the process's one OpenAL output, with a buffer per clip and a list of voices for sounds
 * played once. The functions share the Output behind State: Open or OpenLoopback sets the device
 * and context, BufferOf uploads a clip on first use, PlayOneShot starts a voice on that buffer,
 * and Close takes it all down. A null device means there is no output, and playing then does
 * nothing.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "base/log.h"

namespace sr {

namespace {

// More one-shots than this at once drop the oldest: a burst of coins must not starve the music of voices.
constexpr std::size_t kMaxOneShots = 24;

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool toldSilent = false;
    float masterVolume = 1.0f;
    // Keyed by address without a share in the clip, so an entry must go when its clip does;
    // ForgetClip does that.
    std::unordered_map<const AudioClip*, ALuint> buffers;
    // Oldest first, as new voices are added at the back.
    std::vector<ALuint> oneShots;
};

Output& State() {
    static Output output;
    return output;
}

void TellSilent(const char* why) {
    auto& out = State();
    if (out.toldSilent) return;
    out.toldSilent = true;
    Log::Warn("{}; the game plays silently", why);
}

// Needs out.device already open. On failure it closes the device and clears both pointers, so
// IsOpen answers false and a later Open can try again.
bool MakeContext(const ALCint* attributes) {
    auto& out = State();
    out.context = alcCreateContext(out.device, attributes);
    if (!out.context || !alcMakeContextCurrent(out.context)) {
        if (out.context) alcDestroyContext(out.context);
        alcCloseDevice(out.device);
        out.context = nullptr;
        out.device = nullptr;
        return false;
    }
    // A volume set before the output opened takes effect here.
    alListenerf(AL_GAIN, out.masterVolume);
    return true;
}

/// Deletes the one-shot voices that have finished.
void Reap() {
    auto& out = State();
    std::erase_if(out.oneShots, [](ALuint source) {
        // Starts as stopped, so a voice whose state cannot be read counts as finished.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        alDeleteSources(1, &source);
        return true;
    });
}

}  // namespace

bool AudioDevice::Open() {
    auto& out = State();
    // An output already open is kept, a loopback one included.
    if (out.device) return true;
    out.device = alcOpenDevice(nullptr);
    if (!out.device) {
        TellSilent("no sound device");
        return false;
    }
    if (!MakeContext(nullptr)) {
        TellSilent("the sound device would not start");
        return false;
    }
    return true;
}

bool AudioDevice::OpenLoopback(int sampleRate) {
    auto& out = State();
    // Unlike Open, this replaces whatever output is open.
    if (out.device) Close();
    // Asked of the null device because the loopback device does not exist yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return false;
    out.device = open(nullptr);
    if (!out.device) return false;
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    out.loopback = true;
    return MakeContext(attributes);
}

void AudioDevice::Render(std::span<float> stereo) {
    auto& out = State();
    if (!out.device || !out.loopback) {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
        return;
    }
    static auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(out.device, "alcRenderSamplesSOFT"));
    // The size is given in frames, not floats: 1024 floats are 512 stereo frames.
    render(out.device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

void AudioDevice::Close() {
    auto& out = State();
    if (!out.device) return;
    // Voices go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (ALuint source : out.oneShots) alDeleteSources(1, &source);
    out.oneShots.clear();
    for (auto& [clip, buffer] : out.buffers) alDeleteBuffers(1, &buffer);
    out.buffers.clear();
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(out.context);
    alcCloseDevice(out.device);
    out.context = nullptr;
    out.device = nullptr;
    out.loopback = false;
}

bool AudioDevice::IsOpen() {
    return State().device != nullptr;
}

std::uint32_t AudioDevice::BufferOf(const AudioClip& clip) {
    auto& out = State();
    if (!out.device) return 0;
    if (auto it = out.buffers.find(&clip); it != out.buffers.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL takes its own copy of the samples. The size is in bytes, so 1000 samples are passed
    // as 2000.
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size() * sizeof(std::int16_t)), clip.SampleRate());
    out.buffers.emplace(&clip, buffer);
    return buffer;
}

void AudioDevice::ForgetClip(const AudioClip* clip) {
    auto& out = State();
    const auto it = out.buffers.find(clip);
    if (it == out.buffers.end()) return;
    // A voice still playing the buffer would keep it alive in the output; stop such one-shots first.
    for (ALuint source : out.oneShots) {
        // Asks each voice which buffer it holds. The ones stopped here stay in the list until the
        // next Reap deletes them.
        ALint bound = 0;
        alGetSourcei(source, AL_BUFFER, &bound);
        if (static_cast<ALuint>(bound) == it->second) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &it->second);
    out.buffers.erase(it);
}

void AudioDevice::PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) {
    auto& out = State();
    if (!out.device || !clip) return;
    // Finished voices are cleared first, so that only those still playing count towards the limit.
    Reap();
    if (out.oneShots.size() >= kMaxOneShots) {
        // With 24 voices still playing, the oldest is cut off to make room for the new one.
        alDeleteSources(1, &out.oneShots.front());
        out.oneShots.erase(out.oneShots.begin());
    }
    ALuint source = 0;
    alGenSources(1, &source);
    // The output can run out of voices; this sound is then dropped.
    if (alGetError() != AL_NO_ERROR) return;
    // Placed relative to the listener, at the default position of zero, the sound does not fade
    // with distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(*clip)));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    // OpenAL needs a pitch above zero.
    alSourcef(source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcePlay(source);
    out.oneShots.push_back(source);
}

void AudioDevice::SetMasterVolume(float volume) {
    auto& out = State();
    // Remembered even without a device; MakeContext applies it when one opens.
    out.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (out.device) alListenerf(AL_GAIN, out.masterVolume);
}

float AudioDevice::MasterVolume() {
    return State().masterVolume;
}

}  // namespace sr
