#pragma once

#include <string>

#include "base/clock.h"
#include "engine/scene/node.h"

namespace sr::drive {

/// What the driver's commands share: the rate of the virtual clock, how long a command waits for the game, the
/// names of the tutorial's nodes that a following player taps, and the reading of a number word.
inline constexpr double kFrameRate = 30;
inline constexpr Seconds kFrame{1.0 / kFrameRate};
inline constexpr double kHittableWait = 10;  // seconds a tap waits for its target
inline constexpr double kAwaitWait = 30;     // seconds `await` waits for an element
inline constexpr const char* kSlotPage = "SlotMachine";
inline constexpr const char* kOk = "TutorialOk";
inline constexpr const char* kHand = "TutorialHand";
inline constexpr const char* kHandAnchor = "HandAnchor";
inline constexpr const char* kRaceHand = "Mover/Hand";
inline constexpr const char* kRacePortrait = "Avatar";

/// Whether a node shows: active with all its ancestors, and not about to go.
inline bool Visible(const Node& node) {
    return node.ActiveInHierarchy() && !node.DestroyPending();
}

/// A script's number word; throws `Driver::Failure` naming `what` when the word is not a finite number.
double Number(const std::string& word, const char* what);

}  // namespace sr::drive
