#pragma once

namespace sr {
class Node;
class UIElement;
}  // namespace sr

namespace sr::scenes {

/// The bottom bar: Ship, Spin, Race and Cards, the current one raised on a blue tile, each with its badge.
void BuildNavBar(Node& canvas);
/// The settings page, a popup ("Settings", "Main"); redrawn from the stored settings whenever it opens.
UIElement& BuildSettings(Node& canvas);
/// The overlay ("Busy", "LoginManager") that takes every tap while the game waits, with its turning helm.
void BuildBusy(Node& canvas);
/// The development build's cheat menu behind a "DEV" button, with its drop panel; gone in other builds.
void BuildDeveloperMenu(Node& canvas);

}  // namespace sr::scenes
