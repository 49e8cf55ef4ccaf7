/*
 * Connects the player's volume settings to audio output, by polling for single sources and through
 * installed callbacks for the interface's named sounds.
 */
#include "ui/sound/settings_audio_source.h"

#include "config/device_prefs.h"
#include "config/settings_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"

namespace sr {

void SettingsAudioSource::Apply() {
    if (!_source) return;
    const SettingsManager& settings = SettingsManager::Instance();
    const bool paused = Time::Delta().count() == 0;
    const float wanted = _isMusic ? settings.MusicVolume() : (paused ? 0.0f : settings.SFXVolume());
    // The setter is called only when the volume differs, since this runs on each frame.
    if (_source->Volume() != wanted) _source->SetVolume(wanted);
}

void UISoundPlayer::OnCreate() {
    // Uses full volume when the device has no stored value yet.
    SoundPlayer::SetMasterVolume(DevicePrefs::GetFloat(SettingsManager::SFXVolumePref).value_or(1.0f));
    SettingsManager::SoundPlayerVolume = [](float volume) { SoundPlayer::SetMasterVolume(volume); };
    UIElements::Current().playSound = [](const std::string& name) { SoundPlayer::Play(name); };
}

}  // namespace sr
