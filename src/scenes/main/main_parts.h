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
/// The overlay ("Busy", "LoginManager") that takes every tap while the game waits, with its turning helm, and the
/// player of the interface's own sounds.
void BuildBusy(Node& canvas);
/// The avatar and name window ("Personalization", "Main") with its two tabs.
UIElement& BuildPersonalization(Node& canvas);
/// The after-login news window ("News", "Main") and what fills it.
void BuildNews(Node& canvas);
/// The rate-us window ("RateUs", "Main") and the feedback form ("SendResume", "Main") behind a low rating.
void BuildRateUs(Node& canvas);
/// The popup of an invited friend who joined ("FriendJoined", "Main"), with the reward's claim.
void BuildFriendJoined(Node& canvas);
/// The social-network connect offer ("FacebookConnect", "Main") with its side button on the slot page.
void BuildFacebookConnect(Node& canvas, Node& slotPage);
/// The push component, which plans the game's local reminders after each join, and the gameplay analytics.
void BuildPushManager(Node& canvas);
/// The provider of avatar pictures.
void BuildAvatarManager(Node& canvas);
/// The development build's cheat menu behind a "DEV" button, with its drop panel; gone in other builds.
void BuildDeveloperMenu(Node& canvas);

}  // namespace sr::scenes
