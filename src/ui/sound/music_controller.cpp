/*
 * Fades one looping voice towards a target that depends on whether music is wanted. `PlayMusic`
 * and `StopMusic` set that wish, and `Step`, run from the frame hook, moves the volume and pauses
 * the source once it is quiet. Clips are fetched by `TakeClip`, either from the shared table of
 * decoded tunes or through a load that finishes later, so the load's completion checks the voice's
 * state again before it plays anything.
 */
#include "ui/sound/music_controller.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/log.h"
#include "config/settings_manager.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "ui/sound/sound_database.h"

namespace sr {

namespace {

constexpr float kSilent = 0.05f;

// Tunes decoded once for all the voices that play them, held while one of them does. Main thread only.
std::map<std::string, std::weak_ptr<const AudioClip>>& Decoded() {
    // The weak pointers let a tune's memory go with its last holder; the key stays behind, and a
    // failed `lock` then leads to a fresh decode.
    static std::map<std::string, std::weak_ptr<const AudioClip>> decoded;
    return decoded;
}

}  // namespace

MusicController::MusicController() : _source(std::make_unique<AudioSource>()) {}
// Defined here, where `AudioSource` is complete, because the header only forward-declares it and
// `unique_ptr` needs the full type to delete it.
MusicController::~MusicController() = default;

float MusicController::Volume() const {
    return _source->Volume();
}

void MusicController::TakeClip() {
    if (clips.empty()) return;
    const std::string name = clips[static_cast<std::size_t>(_currentClip) % clips.size()];
    // Set before the early returns, so a clip that is already loaded gets its sheet level back,
    // replacing any multiplier from `ChangeVolume`.
    _volumeClip = SoundVolumeManager::Instance().GetVolume(name);
    if (_source->Clip() && _source->Clip()->Name() == name) return;
    if (auto held = Decoded()[name].lock()) {
        _source->SetClip(std::move(held));
        return;
    }
    // A tune is seconds of sound: it is decoded off the main thread, and the voice starts once it is there.
    if (_decoding == name) return;
    _decoding = name;
    struct Result {
        AudioClipPtr clip;
        std::string error;
    };
    // Both callbacks share ownership of the result: the first fills it on the loading thread, the
    // second reads it afterwards.
    auto result = std::make_shared<Result>();
    AssetLoader::Run(
        *this,
        [result, name] {
            result->clip = AudioClip::LoadOgg(AssetPaths::Resolve("music/" + name + ".ogg"), name, result->error);
        },
        [this, result, name] {
            _decoding.clear();
            if (!result->clip) {
                Log::Warn("No music {}: {}", name, result->error);
                return;
            }
            Decoded()[name] = result->clip;
            // The voice may have moved to another clip during the decode, in which case this tune
            // must not replace it.
            if (clips.empty() || clips[static_cast<std::size_t>(_currentClip) % clips.size()] != name) return;
            _source->SetClip(result->clip);
            // `StopMusic` may have been called meanwhile; the clip is then in place but stays
            // silent until the next `PlayMusic`.
            if (!_playMusic) return;
            if (_source->IsPaused()) _source->Resume();
            if (!_source->IsPlaying()) _source->Play();
        });
}

void MusicController::OnStart() {
    _source->SetLoop(loop);
    // Starting from zero lets `Step` fade the first tune in.
    _source->SetVolume(0);
    // A tune is decoded when it is first played: most voices wait for a page that the player may never open.
    if (_playOnStart) PlayMusic();
}

void MusicController::PlayMusic() {
    _playMusic = true;
    if (clips.empty()) return;
    TakeClip();
    if (_source->IsPaused()) _source->Resume();
    if (!_source->IsPlaying()) _source->Play();
}

void MusicController::StopMusic() {
    // Only the wish changes; `Step` does the fading and pausing on later frames.
    _playMusic = false;
}

void MusicController::ChangePitch(float pitch) {
    _source->SetPitch(pitch);
}

void MusicController::ChangeVolume(float multiplier) {
    if (clips.empty()) return;
    // Computed from the sheet volume each time, so calls do not compound: 0.8 with a multiplier of
    // 0.5 gives 0.4, however often it is repeated.
    _volumeClip =
        SoundVolumeManager::Instance().GetVolume(clips[static_cast<std::size_t>(_currentClip) % clips.size()]) *
        multiplier;
}

void MusicController::OnFrame() {
    // Unscaled time keeps fades moving while game time is slowed or stopped.
    Step(static_cast<float>(Time::UnscaledDelta().count()), SettingsManager::Instance().MusicVolume());
}

void MusicController::Step(float delta, float setting) {
    const float target = _playMusic ? setting * _volumeClip : 0.0f;
    // The crossfade time covers a full change of 1: at 2 seconds, a 0.5-second step moves the
    // volume by 0.25. A time of zero or less allows the whole change in one step.
    const float fade = _crossfadeTime.count() > 0 ? delta / static_cast<float>(_crossfadeTime.count()) : 1.0f;
    const float now = _source->Volume();
    _source->SetVolume(now < target ? std::min(target, now + fade) : std::max(target, now - fade));
    if (_source->Volume() <= kSilent && !_playMusic && (_source->IsPlaying() || _source->Clip())) {
        // Once paused, the voice still meets the condition above, and without this return it would
        // skip to another clip on each frame. The empty check also protects the modulo below from
        // zero.
        if (_source->IsPaused() || clips.empty()) return;
        _source->Pause();
        _currentClip = (_currentClip + 1) % static_cast<int>(clips.size());
        _source->SetPitch(1);
    }
}

}  // namespace sr
