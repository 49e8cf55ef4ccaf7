/*
 * Chooses which loops should sound for each screen. The `Open` methods name a set and pass it to
 * `Play`, which withdraws the wish from the known loops and then restores it for the set; the
 * controllers do the fading in their own frames.
 */
#include "ui/sound/music_manager.h"

#include "ui/sound/music_controller.h"
#include "ui/ui_navigation.h"

namespace sr {

MusicManager* MusicManager::Instance = nullptr;

void MusicManager::OnCreate() {
    Instance = this;
}

void MusicManager::OnStart() {
    OpenSlotMachine();
}

void MusicManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MusicManager::StopAllMusic() {
    for (MusicController* loop :
         {_atmoSlotMachine, _musicSlotMachine, _musicHomeShip, _atmoEngine, _atmoSailraceBeforeStart,
          _atmoSailraceRunning, _atmoSailraceRunningMusic, _atmoRobbery})
        if (loop) loop->StopMusic();
    // The room loops are stopped along with the others, though none of the sets below starts them.
    for (MusicController* loop : _atmoRooms)
        if (loop) loop->StopMusic();
}

void MusicManager::Play(std::initializer_list<MusicController*> loops) {
    // Stopping only clears a flag, so a loop found in both the old and new sets is wanted again
    // before its next fade step and plays on without a restart. `_atmoSlotMachine` does this
    // between the slot machine and the full ship.
    StopAllMusic();
    for (MusicController* loop : loops)
        if (loop) loop->PlayMusic();
}

void MusicManager::OpenSlotMachine() {
    Play({_atmoSlotMachine, _musicSlotMachine});
}
void MusicManager::OpenHomeShip() {
    Play({_musicHomeShip});
}
void MusicManager::OpenEngine() {
    Play({_atmoEngine});
}
void MusicManager::OpenFullShip() {
    Play({_atmoSlotMachine});
}
void MusicManager::OpenSailraceBeforeStart() {
    Play({_atmoSailraceBeforeStart});
}
void MusicManager::OpenSailraceRunning() {
    Play({_atmoSailraceRunning, _atmoSailraceRunningMusic});
}
void MusicManager::OpenRobbery() {
    Play({_atmoRobbery});
}

void MusicManager::PlayCurrent() {
    switch (UINavigation::Current) {
        case UINavigation::Page::Sailrace: OpenSailraceRunning(); break;
        case UINavigation::Page::HomeShip: OpenHomeShip(); break;
        // Pages without a case of their own share the slot machine's set.
        default: OpenSlotMachine(); break;
    }
}

}  // namespace sr
