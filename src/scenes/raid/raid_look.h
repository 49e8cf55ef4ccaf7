#pragma once

#include <string>
#include <string_view>

#include "engine/scene/time.h"
#include "scenes/kit/place.h"

namespace sr {
class Animator;
class Image;
class Label;
class Node;
class UIElement;
}  // namespace sr

/// The pieces the raid screens share: their UI elements, which spring, fade or drop in, and their pictures.
namespace sr::raid_look {

enum class Motion { Spring, Fade, Drop };

/// Makes `node` the UI element (name, category). With `autoHide` above 0 it hides itself after that long.
UIElement& Element(Node& node, std::string name, std::string category, Motion motion = Motion::Spring,
                   Seconds autoHide = Seconds{0});

/// A picture of an atlas ("raid/bomb", "crew/mike_calm"), kept in proportion, taking no taps.
Image& Picture(Node& parent, std::string name, std::string_view sprite, const kit::Place& place);

/// The full-screen panel of a raid: a node over everything, its UI element (name, "Main").
Node& Panel(Node& parent, std::string name);

/// The cream line "WIN X2" under a target's card: the word in the player's language, then the multiplier, whose
/// label this returns (the card's bet label, which hides the line at bet 1).
Label& WinLine(Node& parent, const kit::Place& place, float textSize);

/// The rays that turn behind a target's card while it changes to the next target, at `place` under `holder`
/// and drawn behind its other children. Playing the returned animator's "Change" state shows them for the turn.
Animator& TargetChangeEffect(Node& holder, const kit::Place& place);

}  // namespace sr::raid_look
