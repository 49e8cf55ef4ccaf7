#pragma once

namespace sr {
class Node;
class TutorialController;
}  // namespace sr

namespace sr::scenes {

/// Lets the tutorial's steps hear the raid, event-card, race and pet screens, and the crew's reminders.
void LinkTutorialToScreens(Node& layer, TutorialController& controller);

}  // namespace sr::scenes
