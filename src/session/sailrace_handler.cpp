/*
 * Turns component life and session events into the hooks that subclasses override. Init runs
 * before any subscription, so no session hook reaches a subclass that has not initialised, and the
 * join is watched only from DoAfterStart on, which keeps CompleteJoin behind AfterStart.
 */
#include "session/sailrace_handler.h"

#include "config/game_model.h"
#include "config/localization.h"
#include "net/client.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"

namespace sr {

constexpr Seconds kAfterStartDelay{0.01};

void SailraceHandler::OnCreate() {
    Init();
    _disconnect = Corvex::Client::OnDisconnect.Subscribe(*this, [this] { Disconnect(); });
    _language = Localization::OnLanguageChanged.Subscribe(*this, [this] { LanguageChanged(); });
    GameModel::Check(*this, [this] { LanguageChanged(); });
}

void SailraceHandler::OnStart() {
    After("DoAfterStart", kAfterStartDelay, [this] { DoAfterStart(); });
}

void SailraceHandler::DoAfterStart() {
    AfterStart();
    Corvex::Client::IsCompleteJoin.Subscribe(*this, [this](bool joined) {
        if (joined) DoCompleteJoin();
    });
}

void SailraceHandler::DoCompleteJoin() {
    CompleteJoin();
    // Ends a wait left by an earlier join, so that a reconnect does not leave two running.
    _tutorialWait.Dispose();
    // The first profile of this session outside the tutorial; the wait ends with the session or this component.
    auto done = std::make_shared<bool>(false);
    Subscription wait = GameManager::RxData.Subscribe(*this, [this, done](const auto& profile) {
        if (*done || !profile || GameManager::InTutorial()) return;
        *done = true;
        _tutorialWait.Dispose();
        NotInTutorial();
    });
    // A fitting profile may arrive during Subscribe itself, before `wait` holds the subscription;
    // the callback cannot end it then, so it ends here and is not stored.
    if (*done) {
        wait.Dispose();
        return;
    }
    _tutorialWait = LoginManagerUtil::AddToDisconnect(wait);
}

void SailraceHandler::OnDestroy() {
    _disconnect.Dispose();
    _language.Dispose();
    Destroyed();
}

}  // namespace sr
