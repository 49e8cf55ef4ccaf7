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
    for (MusicController* loop : {atmoSlotMachine, musicSlotMachine, musicHomeShip, atmoEngine, atmoSailraceBeforeStart,
                                  atmoSailraceRunning, atmoSailraceRunningMusic, atmoRobbery})
        if (loop) loop->StopMusic();
    for (MusicController* loop : atmoRooms)
        if (loop) loop->StopMusic();
}

void MusicManager::Play(std::initializer_list<MusicController*> loops) {
    StopAllMusic();
    for (MusicController* loop : loops)
        if (loop) loop->PlayMusic();
}

void MusicManager::OpenSlotMachine() {
    Play({atmoSlotMachine, musicSlotMachine});
}
void MusicManager::OpenHomeShip() {
    Play({musicHomeShip});
}
void MusicManager::OpenEngine() {
    Play({atmoEngine});
}
void MusicManager::OpenFullShip() {
    Play({atmoSlotMachine});
}
void MusicManager::OpenSailraceBeforeStart() {
    Play({atmoSailraceBeforeStart});
}
void MusicManager::OpenSailraceRunning() {
    Play({atmoSailraceRunning, atmoSailraceRunningMusic});
}
void MusicManager::OpenRobbery() {
    Play({atmoRobbery});
}

void MusicManager::PlayCurrent() {
    switch (UINavigation::Current) {
        case UINavigation::Page::Sailrace: OpenSailraceRunning(); break;
        case UINavigation::Page::HomeShip: OpenHomeShip(); break;
        default: OpenSlotMachine(); break;
    }
}

}  // namespace sr
