#include "ui/sound/music_controller.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/log.h"
#include "config/settings_manager.h"
#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "ui/sound/sound_database.h"

namespace sr {

namespace {

constexpr float kSilent = 0.05f;

// A tune is decoded once for all the voices that play it, and held while one of them does.
AudioClipPtr LoadMusic(const std::string& name) {
    static std::map<std::string, std::weak_ptr<const AudioClip>> decoded;
    if (auto held = decoded[name].lock()) return held;
    std::string error;
    auto clip = AudioClip::LoadOgg(AssetPaths::Resolve("music/" + name + ".ogg"), name, error);
    if (!clip) Log::Warn("No music {}: {}", name, error);
    decoded[name] = clip;
    return clip;
}

}  // namespace

MusicController::MusicController() : _source(std::make_unique<AudioSource>()) {}
MusicController::~MusicController() = default;

float MusicController::Volume() const {
    return _source->Volume();
}

void MusicController::TakeClip() {
    if (clips.empty()) return;
    const std::string& name = clips[static_cast<std::size_t>(_currentClip) % clips.size()];
    if (!_source->Clip() || _source->Clip()->Name() != name) _source->SetClip(LoadMusic(name));
    _volumeClip = SoundVolumeManager::Instance().GetVolume(name);
}

void MusicController::OnStart() {
    _source->SetLoop(loop);
    _source->SetVolume(0);
    // A tune is decoded when it is first played: most voices wait for a page that the player may never open.
    if (playOnStart) PlayMusic();
}

void MusicController::PlayMusic() {
    _playMusic = true;
    if (clips.empty()) return;
    TakeClip();
    if (_source->IsPaused()) _source->Resume();
    if (!_source->IsPlaying()) _source->Play();
}

void MusicController::StopMusic() {
    _playMusic = false;
}

void MusicController::ChangePitch(float pitch) {
    _source->SetPitch(pitch);
}

void MusicController::ChangeVolume(float multiplier) {
    if (clips.empty()) return;
    _volumeClip =
        SoundVolumeManager::Instance().GetVolume(clips[static_cast<std::size_t>(_currentClip) % clips.size()]) *
        multiplier;
}

void MusicController::OnFrame() {
    Step(static_cast<float>(Time::UnscaledDelta().count()), SettingsManager::Instance().MusicVolume());
}

void MusicController::Step(float delta, float setting) {
    const float target = _playMusic ? setting * _volumeClip : 0.0f;
    const float fade = crossfadeTime.count() > 0 ? delta / static_cast<float>(crossfadeTime.count()) : 1.0f;
    const float now = _source->Volume();
    _source->SetVolume(now < target ? std::min(target, now + fade) : std::max(target, now - fade));
    if (_source->Volume() <= kSilent && !_playMusic && (_source->IsPlaying() || _source->Clip())) {
        if (_source->IsPaused() || clips.empty()) return;
        _source->Pause();
        _currentClip = (_currentClip + 1) % static_cast<int>(clips.size());
        _source->SetPitch(1);
    }
}

}  // namespace sr
