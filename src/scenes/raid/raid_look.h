#pragma once

#include <string>
#include <string_view>

#include "engine/scene/time.h"
#include "scenes/kit/place.h"

namespace sr {
class Image;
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

}  // namespace sr::raid_look
