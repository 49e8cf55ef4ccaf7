#pragma once

#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class Node;
class ShowProfileController;

/// One row of the list of other targets: the player's card and the button that switches the attack to that
/// ship, or a grey one that, tapped, tells for a moment why nothing of that ship can be hit.
class ItemRevengeTarget : public SailraceHandler {
public:
    // Set by the row's template.
    Ref<Button> Attack;
    Ref<Button> Revenge;
    Ref<Button> RevengeOff;
    Ref<Node> hint;
    Ref<ShowProfileController> Profile;

    /// Shows the hint for a few seconds, from the start again when it already shows.
    void ShowHint();
    /// Takes the hint away a moment later; bound to a tap on the hint.
    void DisableHint();
    void SetActiveFalse();
};

}  // namespace sr
