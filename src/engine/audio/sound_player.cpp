/*
 * Plays sounds by name, holding the loaded clips and a volume of its own in the shared State. Play
 * gets its clip from Clip, which loads a name at most once.
 */
#include "engine/audio/sound_player.h"

#include <algorithm>
#include <unordered_map>

#include "base/log.h"
#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_device.h"

namespace sr {

namespace {

struct Sounds {
    std::unordered_map<std::string, AudioClipPtr> clips;  // null for a name already found missing
    float masterVolume = 1.0f;
};

Sounds& State() {
    static Sounds sounds;
    return sounds;
}

}  // namespace

AudioClipPtr SoundPlayer::Clip(const std::string& name) {
    auto& sounds = State();
    if (auto it = sounds.clips.find(name); it != sounds.clips.end()) return it->second;
    std::string error;
    auto clip = AudioClip::LoadOgg(AssetPaths::Resolve("sounds/" + name + ".ogg"), name, error);
    if (!clip) Log::Error("no sound \"{}\": {}", name, error);
    // A failed load is stored as null too, so the file is not tried, nor the error logged, again.
    sounds.clips.emplace(name, clip);
    return clip;
}

void SoundPlayer::Play(const std::string& name, float volume) {
    // Scaled here, before the output's own master volume: 0.5 at a master of 0.8 is passed on as
    // 0.4.
    if (auto clip = Clip(name)) AudioDevice::PlayOneShot(clip, volume * State().masterVolume);
}

void SoundPlayer::SetMasterVolume(float volume) {
    // Applies to sounds played from now on; those already playing keep their volume.
    State().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float SoundPlayer::MasterVolume() {
    return State().masterVolume;
}

}  // namespace sr
