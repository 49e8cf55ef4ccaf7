/*
 * Follows three sources: the current page opens and closes the window, while changes of the ship
 * or the race go through Check. Check works out which tune fits and, if the window is open, runs
 * OpenWindow again to apply it.
 */
#include "race/open_sailrace_window.h"

#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "ship/ship_manager.h"
#include "ui/sound/music_manager.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr const char* kSwitchSound = "sailrace_switch_transition";

}  // namespace

void OpenSailraceWindow::OnStart() {
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { Check(); });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { Check(); });
    UINavigation::RxCurrent.SubscribeChanges(*this, [this](const UINavigation::Page& page) {
        if (page == UINavigation::Page::Sailrace) {
            OpenWindow();
        } else if (_isOpenedWindow) {
            // The flag keeps a move between two other pages from playing the switch sound.
            CloseWindow();
        }
    });
}

void OpenSailraceWindow::Check() {
    // The choice is refreshed even while the window is closed, so the next opening starts with the
    // right tune.
    _isRunningSailrace = ShipManager::Data && !SailraceManager::Data;
    if (_isOpenedWindow) OpenWindow();
}

void OpenSailraceWindow::OpenWindow() {
    _isOpenedWindow = true;
    if (MusicManager::Instance) {
        if (_isRunningSailrace) {
            MusicManager::Instance->OpenSailraceRunning();
        } else {
            MusicManager::Instance->OpenSailraceBeforeStart();
        }
    }
    SoundDatabase::Instance().Play(kSwitchSound);
}

void OpenSailraceWindow::CloseWindow() {
    _isOpenedWindow = false;
    SoundDatabase::Instance().Play(kSwitchSound);
}

}  // namespace sr
