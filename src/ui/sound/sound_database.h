#pragma once

#include <map>
#include <string>
#include <vector>

namespace sr {

/// The game's sound effects by name: each name has a list of clips played in turn, every clip trimmed by its
/// volume in the sound-volume sheet and scaled by the player's effects volume.
class SoundDatabase {
public:
    struct Sound {
        std::string name;
        std::vector<std::string> clips;
        int index = 0;

        /// Plays the next clip at `volume` times its sheet volume; nothing without clips.
        void Play(float volume);
    };

    static SoundDatabase& Instance();
    /// Replaces the table; the scene fills it.
    void SetSounds(std::vector<Sound> sounds);
    [[nodiscard]] const Sound* Find(const std::string& name) const;

    /// Plays `name` at the player's effects volume; a name the table lacks is logged and plays nothing.
    static void Play(const std::string& name);

private:
    std::vector<Sound> _sounds;
};

/// The per-clip volumes of the sound-volume sheet ("ID Clip", "Volume"), read on first use.
class SoundVolumeManager {
public:
    static SoundVolumeManager& Instance();
    /// Reads the sheet again. A sheet without the two columns, with fewer volumes than clips or with a volume that
    /// is no number keeps the volumes as they were, with an error naming the fault, and gives false.
    bool SetFromConfig();
    /// The clip's sheet volume; 1, with a warning, for a clip the sheet lacks.
    [[nodiscard]] float GetVolume(const std::string& clip) const;
    /// Pairs the two columns by position; a later duplicate replaces the earlier one, with an error.
    static std::map<std::string, float> Pair(const std::vector<std::string>& clips, const std::vector<float>& volumes);

private:
    std::map<std::string, float> _volumes;
};

}  // namespace sr
