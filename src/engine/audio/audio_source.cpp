/*
 * Drives one OpenAL source, or imitates one with the steady clock when there is none. The
 * constructor decides which: _source stays 0 if the output was closed or had no voice to give, and
 * the methods branch on it. _playing and _paused hold what the caller asked for; IsPlaying
 * combines them with the real source's state or the silent end time.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include <AL/al.h>

#include "engine/audio/audio_device.h"

namespace sr {

namespace {

constexpr float kMinPitch = 0.01f;

}  // namespace

AudioSource::AudioSource() {
    if (!AudioDevice::IsOpen()) return;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    _source = source;
}

AudioSource::~AudioSource() {
    if (_source && AudioDevice::IsOpen()) {
        alSourceStop(_source);
        alDeleteSources(1, &_source);
    }
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    // Remembered first because Stop clears it. The stop itself is needed, since OpenAL changes the
    // buffer of a stopped source only.
    const bool wasPlaying = _playing;
    Stop();
    _clip = std::move(clip);
    if (_source) alSourcei(_source, AL_BUFFER, _clip ? static_cast<ALint>(AudioDevice::BufferOf(*_clip)) : 0);
    // A new clip on a voice that was playing goes on playing, as music that changes its tune.
    if (wasPlaying && _clip) Play();
}

void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    _paused = false;
    if (_source) {
        // Playing a paused source would resume it; stopping first makes Play start from the
        // beginning.
        alSourceStop(_source);
        alSourcePlay(_source);
    } else {
        // Pitch shortens the play time: a 3 second clip at pitch 2 counts as ended after 1.5
        // seconds.
        _silentLeft = std::chrono::duration_cast<SteadyClock::duration>(_clip->Length() / _pitch);
        _silentEnd = SteadyClock::now() + _silentLeft;
    }
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    if (_source) alSourceStop(_source);
}

void AudioSource::Pause() {
    // A clip that has already ended is not paused, so a later Resume does not start it again.
    if (!IsPlaying()) return;
    _paused = true;
    if (_source) {
        alSourcePause(_source);
    } else {
        // Keeps the time remaining: a 3 second clip paused after 1 second has 2 left, and Resume
        // sets the end 2 seconds from then.
        _silentLeft = _silentEnd - SteadyClock::now();
    }
}

void AudioSource::Resume() {
    if (!_paused) return;
    _paused = false;
    if (_source) {
        alSourcePlay(_source);
    } else {
        _silentEnd = SteadyClock::now() + _silentLeft;
    }
}

bool AudioSource::IsPlaying() const {
    if (!_playing || _paused) return false;
    if (_source) {
        ALint state = AL_STOPPED;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // A looping clip has no end, so the silent voice plays until it is stopped or paused.
    return _loop || SteadyClock::now() < _silentEnd;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_source) alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_source) alSourcef(_source, AL_GAIN, _volume);
}

void AudioSource::SetPitch(float pitch) {
    // The floor also keeps the division by pitch in Play away from zero.
    _pitch = std::max(pitch, kMinPitch);
    if (_source) alSourcef(_source, AL_PITCH, _pitch);
}

}  // namespace sr
