#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sr {

class AudioSource;

/// One looping voice of music or ambience with a list of clips: it fades in when asked to play and out when asked
/// to stop, and moves on to its next clip once faded out, so each return plays the following clip.
class MusicController : public Component {
public:
    MusicController();
    ~MusicController() override;

    // Set by the scene.
    std::vector<std::string> clips;  // music/<name>.ogg of the assets
    bool _playOnStart = true;
    bool loop = true;
    Seconds _crossfadeTime{2};

    void PlayMusic();
    void StopMusic();
    void ChangePitch(float pitch);
    void ChangeVolume(float multiplier);

    [[nodiscard]] bool Wanted() const { return _playMusic; }
    [[nodiscard]] float Volume() const;
    /// Advances the fade by `delta` at the music volume `setting`; the frame hook calls it.
    void Step(float delta, float setting);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void TakeClip();

    std::unique_ptr<AudioSource> _source;
    bool _playMusic = false;
    float _volumeClip = 1;
    int _currentClip = 0;
    std::string _decoding;  // the tune on its way from the loading thread
};

}  // namespace sr
