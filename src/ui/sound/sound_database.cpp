/*
 * Plays named effects and supplies per-clip volumes. `SoundDatabase::Play` finds a name, its
 * `Sound` picks the next clip, and `SoundVolumeManager` gives that clip's trim from the config
 * sheet. The music controllers read their levels from the same manager.
 */
#include "ui/sound/sound_database.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_base.h"
#include "config/settings_manager.h"
#include "config/tabulon/api.h"
#include "engine/audio/sound_player.h"

namespace sr {

void SoundDatabase::Sound::Play(float volume) {
    if (clips.empty()) return;
    const std::string& clip = clips[static_cast<std::size_t>(index) % clips.size()];
    // The master volume scales the named framework sounds; an effect's own volume carries the setting, so the
    // player's effects volume is applied once.
    const float master = SoundPlayer::MasterVolume();
    const float gain = SoundVolumeManager::Instance().GetVolume(clip) * volume;
    // Dividing by the master cancels the scaling the player applies later: with the setting and
    // master at 0.5 and a sheet volume of 0.8, the gain is 0.4, 0.8 is passed on, and 0.4 is
    // heard. A master of zero gives silence instead of a division by zero.
    SoundPlayer::Play(clip, master > 0 ? gain / master : 0.0f);
    ++index;
}

SoundDatabase& SoundDatabase::Instance() {
    static SoundDatabase database;
    return database;
}

void SoundDatabase::SetSounds(std::vector<Sound> sounds) {
    // Sorting ignores case, but the lookups compare names exactly and scan from the front, so they
    // do not depend on this order.
    std::ranges::sort(sounds, [](const Sound& a, const Sound& b) {
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    });
    _sounds = std::move(sounds);
}

// The pointer refers into the table, so it must not be kept across a call to `SetSounds`.
const SoundDatabase::Sound* SoundDatabase::Find(const std::string& name) const {
    for (const Sound& sound : _sounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

void SoundDatabase::Play(const std::string& name) {
    // Iterates by mutable reference because playing advances the sound's own clip index.
    for (Sound& sound : Instance()._sounds) {
        if (sound.name == name) {
            sound.Play(SettingsManager::Instance().SFXVolume());
            return;
        }
    }
    Log::Info("[SoundDatabase] Haven't sound with id {}", name);
}

SoundVolumeManager& SoundVolumeManager::Instance() {
    static SoundVolumeManager manager = [] {
        SoundVolumeManager made;
        // If this first read fails, the map stays empty and clips play at volume 1 until a later
        // `SetFromConfig` succeeds.
        made.SetFromConfig();
        return made;
    }();
    return manager;
}

bool SoundVolumeManager::SetFromConfig() {
    std::vector<std::string> clips;
    std::vector<std::string> texts;
    try {
        clips = ConfigBase::GetRange<std::string>("ID Clip", 0);
        texts = ConfigBase::GetRange<std::string>("Volume", 0);
    } catch (const std::exception& error) {
        Log::Error("The sound volume sheet cannot be read: {}", error.what());
        return false;
    }
    // Surplus volumes are accepted and ignored when pairing, yet they are still converted below,
    // so a malformed one rejects the sheet.
    if (texts.size() < clips.size()) {
        Log::Error("The sound volume sheet has fewer volumes than clips");
        return false;
    }
    std::vector<float> volumes;
    for (const std::string& text : texts) {
        const auto volume = Tabulon::API::Convert<float>(text);
        if (!volume) {
            Log::Error("The sound volume sheet has a volume \"{}\" that is no number", text);
            return false;
        }
        volumes.push_back(*volume);
    }
    // Assigned only after all checks and conversions have passed, which is what keeps the previous
    // volumes intact on failure.
    _volumes = Pair(clips, volumes);
    return true;
}

std::map<std::string, float> SoundVolumeManager::Pair(const std::vector<std::string>& clips,
                                                      const std::vector<float>& volumes) {
    std::map<std::string, float> paired;
    // Stops at the shorter column. Clips a, b, a with volumes 0.5, 0.7, 0.9 give a = 0.9 and b =
    // 0.7.
    for (std::size_t i = 0; i < clips.size() && i < volumes.size(); ++i) {
        if (paired.contains(clips[i])) Log::Error("Duplicate key found: {}", clips[i]);
        paired[clips[i]] = volumes[i];
    }
    return paired;
}

float SoundVolumeManager::GetVolume(const std::string& clip) const {
    const auto found = _volumes.find(clip);
    if (found != _volumes.end()) return found->second;
    Log::Warn("Dont exist volume: {}", clip);
    return 1;
}

}  // namespace sr
