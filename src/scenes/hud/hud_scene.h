#pragma once

namespace sr {
class Button;
class Node;
}  // namespace sr

namespace sr::scenes {

/// The head-up display across the top of the main screen: avatar, coins with their plus, stars, shield pips and
/// the menu button. The element ("Header", "Main"). Returns the menu button, which the main scene connects.
Button& BuildHeader(Node& canvas);

}  // namespace sr::scenes
