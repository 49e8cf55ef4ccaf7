#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sr {

class MusicController;

/// Plays each screen's set of music and ambience loops: opening a set stops every loop, so the old ones fade out
/// while the new ones fade in. A rewarded ad silences everything; its end plays the current page's set.
class MusicManager : public Component {
public:
    static MusicManager* Instance;

    // Set by the scene; any may be missing.
    MusicController* _atmoSlotMachine = nullptr;
    MusicController* _musicSlotMachine = nullptr;
    MusicController* _musicHomeShip = nullptr;
    MusicController* _atmoEngine = nullptr;
    MusicController* _atmoSailraceBeforeStart = nullptr;
    MusicController* _atmoSailraceRunning = nullptr;
    MusicController* _atmoSailraceRunningMusic = nullptr;
    MusicController* _atmoRobbery = nullptr;
    std::vector<MusicController*> _atmoRooms;

    void StopAllMusic();
    void OpenSlotMachine();
    void OpenHomeShip();
    void OpenEngine();
    void OpenFullShip();
    void OpenSailraceBeforeStart();
    void OpenSailraceRunning();
    void OpenRobbery();
    /// The set of the current page.
    void PlayCurrent();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Play(std::initializer_list<MusicController*> loops);
};

}  // namespace sr
