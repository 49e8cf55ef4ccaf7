#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;
class Label;
class Node;
class SailraceDistantQuestPopup;
class SailraceFinalChestPopup;
class UISailraceBar;

/// The race bar of the slot page: the player's share of the race, run on by the animated fill bar, with the finish
/// flag, the place and the time left; the distance quest's mark where the quest is earned and, once it is, a popup
/// to claim it. A tap on the bar opens the race page, on the mark the quest's prize, on the flag the finish prizes.
/// It hides while no race can be played.
class SailraceProgressBar : public Component {
public:
    // Set by the scene.
    Ref<UISailraceBar> _bar;
    Ref<Label> _placeText;
    Ref<Label> _sailraceTimer;
    Ref<Node> _finish;
    Ref<Node> _root;
    Ref<Node> _distanceQuest;
    Ref<Image> _distanceQuestIcon;
    Ref<Node> _completePopup;
    Ref<SailraceDistantQuestPopup> _infoPopup;
    Ref<SailraceFinalChestPopup> _finishInfo;

    void Refresh();
    void UpdateDistanceQuest();
    /// Claims the distance quest.
    void Complete();
    /// Shows or hides the distance quest's prize while the quest is not yet earned.
    void Info();
    /// Shows or hides the finish prizes.
    void FinishInfo();

protected:
    void OnStart() override;
};

}  // namespace sr
