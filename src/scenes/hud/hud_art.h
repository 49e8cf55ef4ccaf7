#pragma once

#include <string>
#include <string_view>

#include "scenes/kit/place.h"

namespace sr {
class Button;
class Image;
class Node;
}  // namespace sr

namespace sr::scenes {

/// A picture of the head-up display's atlas ("bar_top"), nine-sliced when it has borders.
Image& HudPicture(Node& parent, std::string name, std::string_view sprite, const kit::Place& place);
/// A button that is a picture of the head-up display's atlas; it clicks with the "click" sound.
Button& HudButton(Node& parent, std::string name, std::string_view sprite, const kit::Place& place);

}  // namespace sr::scenes
