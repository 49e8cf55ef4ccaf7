#pragma once

#include "engine/scene/component.h"

namespace sr {

/// Base of the game's screens and widgets that follow the server session. It owns no data; it calls its hooks at
/// fixed moments of the component's life and of the session, so that a screen never wires the client's events
/// itself:
///
/// - `Init` at creation, before anything else;
/// - `LanguageChanged` once the configuration document is loaded (still at creation when it already is), and on
///   every change the localization announces (a language change, or a change of the player's own name);
/// - `Disconnect` on every drop of the connection, from creation on;
/// - `AfterStart` 0.01 s after the start;
/// - `CompleteJoin` once per session when it has joined, at once after `AfterStart` when it already has;
/// - `NotInTutorial` after `CompleteJoin`, on the first game profile of that session outside the tutorial;
/// - `Destroyed` on destruction, after the disconnect and language subscriptions were removed. (The engine's
///   `Component::Destroy` removes a component; this hook has a name of its own so the two cannot be confused.)
class SailraceHandler : public Component {
protected:
    virtual void Init() {}
    virtual void Destroyed() {}
    virtual void AfterStart() {}
    virtual void CompleteJoin() {}
    virtual void NotInTutorial() {}
    virtual void Disconnect() {}
    virtual void LanguageChanged() {}

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void DoAfterStart();
    void DoCompleteJoin();

    Subscription _disconnect;
    Subscription _language;
    Subscription _tutorialWait;
};

}  // namespace sr
