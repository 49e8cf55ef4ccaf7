#pragma once

namespace sr {
class Button;
class Node;
}  // namespace sr

namespace sr::scenes {

/// The head-up display across the top of the main screen: avatar, coins with their plus, stars, the fuel of a race,
/// shield pips and the menu button, the element ("Header", "Main"); the race page's speed, distance, wind and storm;
/// the compact header over the offers with the star pop-ups; and the star over each built piece. Returns the menu
/// button, which the main scene connects.
Button& BuildHeader(Node& canvas);

}  // namespace sr::scenes
