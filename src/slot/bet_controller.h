#pragma once

#include "base/event.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;

/// The bet on the slot page: its label, the button that moves to the next bet, and a pop-up that announces a
/// newly available higher bet.
class BetController : public SailraceHandler {
public:
    static BetController* Instance;
    /// Raised after the player changed the bet.
    Event<> OnBetChanged;

    // Set by the scene.
    Ref<Label> _betText;
    Ref<Label> _betTextInAnimation;
    Ref<Node> _popup;
    Ref<Label> _maxBetText;
    Ref<Node> _betIsOnLabel;
    /// The whole bet display, shown or hidden by the tutorial rules.
    Ref<Node> _display;

    /// Bound to the bet button.
    void NextBet();
    void UpdateText();
    void UpdateBet(int bet);
    void HidePopUp();
    /// Bound to a tap on the pop-up.
    void PopUpTapped();

protected:
    void Init() override;
    void Disconnect() override;
    void LanguageChanged() override;
    void Destroyed() override;

private:
    int _currentBet = 1;
    int _currentMaxBet = 1;
    Subscription _tutorialWait;
};

}  // namespace sr
